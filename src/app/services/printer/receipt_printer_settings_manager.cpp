#include "services/printer/receipt_printer_settings_manager.h"

#include "platform/platform_services.h"
#include "platform/secure_store.h"

#include <array>
#include <utility>

namespace {

const QString kConnection = QStringLiteral("receipt_printer_connection");
const QString kAddress = QStringLiteral("receipt_printer_address");
const QString kPaperWidth = QStringLiteral("receipt_printer_paper_width");
const QString kCodePage = QStringLiteral("receipt_printer_code_page");
const QString kPrintAfterSale = QStringLiteral("receipt_printer_print_after_sale");

const std::array<std::pair<PrinterConnection, const char*>, 4> kConnections{{
    {PrinterConnection::none, "none"},
    {PrinterConnection::usbDevice, "device"},
    {PrinterConnection::network, "network"},
    {PrinterConnection::cupsQueue, "cups"},
}};

QString connectionName(PrinterConnection connection) {
    for (const auto& [value, name] : kConnections) {
        if (value == connection)
            return QString::fromLatin1(name);
    }
    return QStringLiteral("none");
}

PrinterConnection connectionNamed(const std::optional<QString>& stored) {
    for (const auto& [value, name] : kConnections) {
        if (stored && *stored == QLatin1String(name))
            return value;
    }
    return PrinterConnection::none;
}

} // namespace

QCoro::Task<> ReceiptPrinterSettingsManager::store(ReceiptPrinterSettings settings) {
    SecureStore& store = PlatformServices::secureStore();
    co_await store.write(kConnection, connectionName(settings.connection));
    co_await store.write(kAddress, settings.address.trimmed());
    co_await store.write(kPaperWidth, QString::number(ReceiptPrinterSettings::millimetres(settings.paperWidth)));
    co_await store.write(kCodePage, ReceiptPrinterSettings::codePageName(settings.codePage));
    co_await store.write(kPrintAfterSale, settings.printAfterSale ? QStringLiteral("true") : QStringLiteral("false"));
}

QCoro::Task<ReceiptPrinterSettings> ReceiptPrinterSettingsManager::load() {
    SecureStore& store = PlatformServices::secureStore();
    ReceiptPrinterSettings settings;
    settings.connection = connectionNamed(co_await store.read(kConnection));
    settings.address = (co_await store.read(kAddress)).value_or(QString());
    if ((co_await store.read(kPaperWidth)) == QStringLiteral("58"))
        settings.paperWidth = PaperWidth::mm58;
    if (const std::optional<QString> codePage = co_await store.read(kCodePage))
        settings.codePage = ReceiptPrinterSettings::codePageNamed(*codePage).value_or(settings.codePage);
    settings.printAfterSale = (co_await store.read(kPrintAfterSale)) == QStringLiteral("true");
    co_return settings;
}
