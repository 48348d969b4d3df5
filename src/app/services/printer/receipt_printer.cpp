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

QCoro::Task<PrintOutcome> ReceiptPrinter::afterSale(ReceiptData receipt) {
    if (m_settings.connection == PrinterConnection::none)
        co_return PrintOutcome::printed();
    const ReceiptLayout::Drawer drawer = receipt.paidInCash() ? ReceiptLayout::Drawer::open
                                                              : ReceiptLayout::Drawer::keepShut;
    if (m_settings.printAfterSale)
        co_return co_await send(m_settings, [receipt, drawer](const ReceiptPrinterSettings& printer) {
            return ReceiptLayout::receipt(receipt, printer, drawer);
        });
    if (drawer == ReceiptLayout::Drawer::open)
        co_return co_await send(m_settings, &ReceiptLayout::drawerKick);
    co_return PrintOutcome::printed();
}

QCoro::Task<PrintOutcome> ReceiptPrinter::reprint(ReceiptData receipt) {
    co_return co_await send(m_settings, [receipt](const ReceiptPrinterSettings& printer) {
        return ReceiptLayout::receipt(receipt, printer, ReceiptLayout::Drawer::keepShut);
    });
}

QCoro::Task<PrintOutcome> ReceiptPrinter::testPrint(ReceiptPrinterSettings settings) {
    co_return co_await send(settings, &ReceiptLayout::testPage);
}

QCoro::Task<PrintOutcome> ReceiptPrinter::openDrawer() {
    co_return co_await send(m_settings, &ReceiptLayout::drawerKick);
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

QCoro::Task<PrintOutcome> ReceiptPrinter::send(ReceiptPrinterSettings settings, Layout layout) {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    if (settings.connection == PrinterConnection::none)
        co_return PrintOutcome::failed(PrintOutcome::Failure::notSetUp, texts.printerNotSetUp());
    const std::unique_ptr<PrinterTransport> transport = transportFor(settings, m_timeout);
    if (!transport)
        co_return PrintOutcome::failed(PrintOutcome::Failure::badAddress, texts.printerAddressInvalid(settings.address));
    QByteArray bytes;
    try {
        bytes = layout(settings);
    } catch (const std::exception& error) {
        // Only a system without the printer's character table in iconv gets here.
        co_return PrintOutcome::failed(PrintOutcome::Failure::sendFailed,
                                       texts.printerSendFailed(settings.address, QString::fromLocal8Bit(error.what())));
    }
    // One job at a time, in order: two jobs written at once would mix their bytes on the paper.
    const quint64 turn = m_nextTurn++;
    while (m_turnServed != turn)
        co_await qCoro(this, &ReceiptPrinter::turnEnded);
    const PrintOutcome outcome = co_await transport->send(bytes);
    ++m_turnServed;
    emit turnEnded();
    co_return outcome;
}
