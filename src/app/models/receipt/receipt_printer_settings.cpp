#include "models/receipt/receipt_printer_settings.h"

#include <QStringList>

namespace {

constexpr quint16 kRawPrintPort = 9100;

std::optional<quint16> portFrom(const QString& text) {
    bool ok = false;
    const uint port = text.toUInt(&ok);
    if (!ok || port == 0 || port > 65535)
        return std::nullopt;
    return static_cast<quint16>(port);
}

} // namespace

int ReceiptPrinterSettings::columns(PaperWidth width) {
    return width == PaperWidth::mm58 ? 32 : 48;
}

int ReceiptPrinterSettings::millimetres(PaperWidth width) {
    return width == PaperWidth::mm58 ? 58 : 80;
}

QString ReceiptPrinterSettings::codePageName(PrinterCodePage codePage) {
    return codePage == PrinterCodePage::pc858 ? QStringLiteral("PC858") : QStringLiteral("WPC1252");
}

std::optional<PrinterCodePage> ReceiptPrinterSettings::codePageNamed(const QString& name) {
    const QString upper = name.trimmed().toUpper();
    if (upper == QStringLiteral("PC858"))
        return PrinterCodePage::pc858;
    if (upper == QStringLiteral("WPC1252"))
        return PrinterCodePage::wpc1252;
    return std::nullopt;
}

std::optional<PrinterNetworkAddress> ReceiptPrinterSettings::networkAddress(const QString& address) {
    const QString text = address.trimmed();
    if (text.isEmpty() || text.contains(QLatin1Char(' ')))
        return std::nullopt;
    // An IPv6 address is written in brackets so that its colons are not read as a port.
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        if (close <= 1)
            return std::nullopt;
        const QString host = text.mid(1, close - 1);
        const QString rest = text.mid(close + 1);
        if (rest.isEmpty())
            return PrinterNetworkAddress{host, kRawPrintPort};
        if (!rest.startsWith(QLatin1Char(':')))
            return std::nullopt;
        const std::optional<quint16> port = portFrom(rest.mid(1));
        return port ? std::optional(PrinterNetworkAddress{host, *port}) : std::nullopt;
    }
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() == 1)
        return PrinterNetworkAddress{text, kRawPrintPort};
    if (parts.size() != 2 || parts.first().isEmpty())
        return std::nullopt;
    const std::optional<quint16> port = portFrom(parts.last());
    return port ? std::optional(PrinterNetworkAddress{parts.first(), *port}) : std::nullopt;
}
