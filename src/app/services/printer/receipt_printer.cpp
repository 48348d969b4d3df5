#include "services/printer/receipt_printer.h"

#include "l10n/app_localizations_resolver.h"
#include "services/printer/cups_printer_transport.h"
#include "services/printer/device_file_transport.h"
#include "services/printer/receipt_printer_settings_manager.h"
#include "services/printer/tcp_printer_transport.h"
#include "utils/receipt/receipt_layout.h"

#include <QPointer>

#include <qcorosignal.h>

ReceiptPrinter::ReceiptPrinter(std::chrono::milliseconds timeout, QObject* parent)
    : QObject(parent), m_timeout(timeout) {}

QCoro::Task<> ReceiptPrinter::loadSettings() {
    QPointer<ReceiptPrinter> self(this);
    ReceiptPrinterSettings stored;
    try {
        stored = co_await ReceiptPrinterSettingsManager::load();
    } catch (const std::exception&) {
        co_return;
    }
    if (!self)
        co_return;
    m_settings = stored;
    emit settingsChanged();
}

QCoro::Task<> ReceiptPrinter::applySettings(ReceiptPrinterSettings settings) {
    QPointer<ReceiptPrinter> self(this);
    co_await ReceiptPrinterSettingsManager::store(settings);
    if (!self)
        co_return;
    m_settings = settings;
    emit settingsChanged();
}

// The bytes are laid out into named locals before any co_await: GCC 12 destroys some temporaries of a co_await
// expression twice.
QCoro::Task<PrintOutcome> ReceiptPrinter::afterSale(ReceiptData receipt) {
    if (m_settings.connection == PrinterConnection::none)
        co_return PrintOutcome::printed();
    const ReceiptLayout::Drawer drawer =
        receipt.paidInCash() ? ReceiptLayout::Drawer::open : ReceiptLayout::Drawer::keepShut;
    if (!m_settings.printAfterSale && drawer == ReceiptLayout::Drawer::keepShut)
        co_return PrintOutcome::printed();
    const ReceiptPrinterSettings settings = m_settings;
    const QByteArray bytes = settings.printAfterSale ? ReceiptLayout::receipt(receipt, settings, drawer)
                                                     : ReceiptLayout::drawerKick(settings);
    co_return co_await send(settings, bytes);
}

QCoro::Task<PrintOutcome> ReceiptPrinter::reprint(ReceiptData receipt) {
    const ReceiptPrinterSettings settings = m_settings;
    const QByteArray bytes = ReceiptLayout::receipt(receipt, settings, ReceiptLayout::Drawer::keepShut);
    co_return co_await send(settings, bytes);
}

QCoro::Task<PrintOutcome> ReceiptPrinter::testPrint(ReceiptPrinterSettings settings) {
    const QByteArray bytes = ReceiptLayout::testPage(settings);
    co_return co_await send(settings, bytes);
}

QCoro::Task<PrintOutcome> ReceiptPrinter::openDrawer() {
    const ReceiptPrinterSettings settings = m_settings;
    const QByteArray bytes = ReceiptLayout::drawerKick(settings);
    co_return co_await send(settings, bytes);
}

std::unique_ptr<PrinterTransport> ReceiptPrinter::transportFor(const ReceiptPrinterSettings& settings,
                                                               std::chrono::milliseconds timeout) {
    const QString address = settings.address.trimmed();
    if (address.isEmpty())
        return nullptr;
    switch (settings.connection) {
    case PrinterConnection::usbDevice:
        return std::make_unique<DeviceFileTransport>(address, timeout);
    case PrinterConnection::network:
        if (const std::optional<PrinterNetworkAddress> network = ReceiptPrinterSettings::networkAddress(address))
            return std::make_unique<TcpPrinterTransport>(*network, timeout);
        return nullptr;
    case PrinterConnection::cupsQueue:
        return std::make_unique<CupsPrinterTransport>(address);
    case PrinterConnection::none:
        break;
    }
    return nullptr;
}

QCoro::Task<PrintOutcome> ReceiptPrinter::send(ReceiptPrinterSettings settings, QByteArray bytes) {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    if (settings.connection == PrinterConnection::none)
        co_return PrintOutcome::failed(PrintOutcome::Failure::notSetUp, texts.printerNotSetUp());
    const std::unique_ptr<PrinterTransport> transport = transportFor(settings, m_timeout);
    if (!transport)
        co_return PrintOutcome::failed(PrintOutcome::Failure::badAddress,
                                       texts.printerAddressInvalid(settings.address));
    // One job at a time, in order: two jobs written at once would mix their bytes on the paper.
    const quint64 turn = m_nextTurn++;
    while (m_turnServed != turn)
        co_await qCoro(this, &ReceiptPrinter::turnEnded);
    const PrintOutcome outcome = co_await transport->send(bytes);
    ++m_turnServed;
    emit turnEnded();
    co_return outcome;
}
