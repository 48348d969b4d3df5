#include "services/printer/tcp_printer_transport.h"

#include "l10n/app_localizations_resolver.h"

#include <QTcpSocket>

#include <qcorosignal.h>

#include <algorithm>
#include <optional>

namespace {

std::chrono::milliseconds timeLeft(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return std::max(left, std::chrono::milliseconds(0));
}

// False when the deadline passed first.
QCoro::Task<bool> changeOf(QTcpSocket& socket, std::chrono::steady_clock::time_point deadline) {
    const auto changed = co_await qCoro(&socket, &QAbstractSocket::stateChanged, timeLeft(deadline));
    co_return changed.has_value();
}

QCoro::Task<bool> progressOf(QTcpSocket& socket, std::chrono::steady_clock::time_point deadline) {
    const auto written = co_await qCoro(&socket, &QIODevice::bytesWritten, timeLeft(deadline));
    co_return written.has_value();
}

} // namespace

TcpPrinterTransport::TcpPrinterTransport(PrinterNetworkAddress address, std::chrono::milliseconds timeout)
    : m_address(std::move(address)), m_timeout(timeout) {}

QCoro::Task<PrintOutcome> TcpPrinterTransport::send(QByteArray bytes) {
    QTcpSocket socket;
    const auto deadline = std::chrono::steady_clock::now() + m_timeout;
    socket.connectToHost(m_address.host, m_address.port);
    // A refused or unknown host ends in the unconnected state, so a change of state is what to wait for.
    while (socket.state() != QAbstractSocket::ConnectedState) {
        if (socket.state() == QAbstractSocket::UnconnectedState || !(co_await changeOf(socket, deadline)))
            co_return failure(socket);
    }
    socket.write(bytes);
    while (socket.bytesToWrite() > 0) {
        if (socket.state() != QAbstractSocket::ConnectedState || !(co_await progressOf(socket, deadline)))
            co_return failure(socket);
    }
    socket.disconnectFromHost();
    if (socket.state() != QAbstractSocket::UnconnectedState)
        co_await qCoro(&socket, &QAbstractSocket::disconnected, timeLeft(deadline));
    co_return PrintOutcome::printed();
}

PrintOutcome TcpPrinterTransport::failure(const QTcpSocket& socket) const {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    using Failure = PrintOutcome::Failure;
    switch (socket.error()) {
    case QAbstractSocket::ConnectionRefusedError:
        return PrintOutcome::failed(Failure::refused, texts.printerRefused(where()));
    case QAbstractSocket::HostNotFoundError:
        return PrintOutcome::failed(Failure::notFound, texts.printerHostNotFound(m_address.host));
    case QAbstractSocket::RemoteHostClosedError:
    case QAbstractSocket::NetworkError:
        return PrintOutcome::failed(Failure::connectionLost, texts.printerConnectionLost(where()));
    case QAbstractSocket::SocketTimeoutError:
    case QAbstractSocket::UnknownSocketError: {
        // A wait that ran out leaves no error of its own on the socket.
        const int seconds = static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(m_timeout).count());
        return PrintOutcome::failed(Failure::timedOut, texts.printerTimedOut(where(), std::max(seconds, 1)));
    }
    default:
        return PrintOutcome::failed(Failure::sendFailed, texts.printerSendFailed(where(), socket.errorString()));
    }
}

QString TcpPrinterTransport::where() const {
    const QString host =
        m_address.host.contains(QLatin1Char(':')) ? QStringLiteral("[%1]").arg(m_address.host) : m_address.host;
    return QStringLiteral("%1:%2").arg(host).arg(m_address.port);
}
