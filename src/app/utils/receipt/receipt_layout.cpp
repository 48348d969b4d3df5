#include "utils/receipt/receipt_layout.h"

#include "l10n/app_localizations_resolver.h"
#include "utils/helpers/currency_helper.h"
#include "utils/helpers/payment_method_names.h"
#include "utils/receipt/esc_pos_writer.h"

#include <QStringList>

namespace {

using Align = EscPosWriter::Align;

QString plainAmount(qint64 minorUnits) {
    // Through the unsigned magnitude, so that the most negative amount does not overflow.
    const quint64 magnitude = minorUnits < 0 ? 0 - static_cast<quint64>(minorUnits) : static_cast<quint64>(minorUnits);
    return QStringLiteral("%1%2.%3")
        .arg(minorUnits < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

void writeSeller(EscPosWriter& writer, const Seller& seller, const AppLocalizations& texts) {
    writer.align(Align::centre).bold(true).text(seller.legalName.value_or(QString())).bold(false);
    if (seller.taxId)
        writer.text(texts.receiptTaxId() + QLatin1Char(' ') + *seller.taxId);
    if (seller.street)
        writer.text(*seller.street);
    const QString town = QStringList{seller.postalCode.value_or(QString()), seller.town.value_or(QString())}
                             .join(QLatin1Char(' '))
                             .trimmed();
    if (!town.isEmpty())
        writer.text(town);
    if (seller.province && *seller.province != seller.town)
        writer.text(*seller.province);
    if (seller.phone)
        writer.text(texts.receiptPhone() + QLatin1Char(' ') + *seller.phone);
}

void writeHeading(EscPosWriter& writer, const ReceiptData& receipt, const AppLocalizations& texts) {
    const bool full = receipt.kind == QStringLiteral("F1");
    writer.feed(1).bold(true).text(full ? texts.receiptInvoice() : texts.receiptSimplifiedInvoice()).bold(false);
    writer.align(Align::left);
    writer.columns(texts.receiptNumber(), receipt.number);
    writer.columns(texts.receiptDate(), receipt.issuedAt.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    if (receipt.buyer) {
        writer.columns(texts.receiptClient(), receipt.buyer->name);
        writer.columns(texts.receiptTaxId(), receipt.buyer->taxId);
    }
}

void writeLines(EscPosWriter& writer, const ReceiptData& receipt) {
    writer.rule();
    for (const ReceiptLine& line : receipt.lines) {
        writer.columns(line.description, ReceiptLayout::money(line.amount, receipt.currency));
        if (line.quantity != 1)
            writer.text(QStringLiteral("  %1 x %2")
                            .arg(line.quantity)
                            .arg(ReceiptLayout::money(line.unitPrice, receipt.currency)));
    }
    writer.rule();
}

void writeTotals(EscPosWriter& writer, const ReceiptData& receipt, const AppLocalizations& texts) {
    for (const ReceiptVatRow& row : receipt.vat) {
        const QString rate = ReceiptLayout::rate(row.rateBasisPoints);
        writer.columns(texts.receiptTaxBase(rate), ReceiptLayout::money(row.base, receipt.currency));
        writer.columns(texts.receiptVat(rate), ReceiptLayout::money(row.vat, receipt.currency));
    }
    writer.bold(true).doubleSize(true);
    writer.columns(texts.receiptTotal(), ReceiptLayout::money(receipt.total, receipt.currency));
    writer.doubleSize(false).bold(false);
    writer.text(texts.receiptPricesIncludeVat());
    writer.columns(texts.receiptPaymentMethod(), localizeSellingPaymentMethod(receipt.paymentMethod));
    if (const std::optional<qint64> change = receipt.change()) {
        writer.columns(texts.receiptTendered(), ReceiptLayout::money(*receipt.tendered, receipt.currency));
        writer.columns(texts.receiptChange(), ReceiptLayout::money(*change, receipt.currency));
    }
}

void writeQr(EscPosWriter& writer, const ReceiptData& receipt, const AppLocalizations& texts) {
    if (receipt.qrUrl.isEmpty())
        return;
    writer.feed(1).align(Align::centre).text(texts.receiptQrTitle());
    // The URL is percent-encoded, so its bytes are ASCII whatever the table.
    writer.qrCode(receipt.qrUrl.toUtf8());
    writer.text(texts.receiptQrLegend()).align(Align::left);
}

} // namespace

QByteArray ReceiptLayout::receipt(const ReceiptData& receipt, const ReceiptPrinterSettings& printer, Drawer drawer) {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    EscPosWriter writer(printer.codePage, printer.paperWidth);
    if (drawer == Drawer::open)
        writer.kickDrawer();
    writeSeller(writer, receipt.seller, texts);
    writeHeading(writer, receipt, texts);
    writeLines(writer, receipt);
    writeTotals(writer, receipt, texts);
    writeQr(writer, receipt, texts);
    writer.feed(3).cut();
    return writer.bytes();
}

QByteArray ReceiptLayout::testPage(const ReceiptPrinterSettings& printer) {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    EscPosWriter writer(printer.codePage, printer.paperWidth);
    writer.align(Align::centre).bold(true).doubleSize(true).text(texts.printerTestTitle());
    writer.doubleSize(false).bold(false).align(Align::left);
    writer.text(texts.printerTestPaper(ReceiptPrinterSettings::millimetres(printer.paperWidth),
                                       ReceiptPrinterSettings::columns(printer.paperWidth),
                                       ReceiptPrinterSettings::codePageName(printer.codePage)));
    writer.rule();
    writer.text(texts.printerTestCharacters());
    writer.columns(texts.receiptTotal(), money(1250, QStringLiteral("EUR")));
    writer.rule();
    writer.feed(3).cut();
    return writer.bytes();
}

QByteArray ReceiptLayout::drawerKick(const ReceiptPrinterSettings& printer) {
    EscPosWriter writer(printer.codePage, printer.paperWidth);
    writer.kickDrawer();
    return writer.bytes();
}

QString ReceiptLayout::money(qint64 minorUnits, const QString& currency) {
    const std::optional<QString> symbol = CurrencyHelper::getCurrencySymbol(currency);
    return (symbol ? *symbol : currency.toUpper() + QLatin1Char(' ')) + plainAmount(minorUnits);
}

QString ReceiptLayout::rate(qint64 basisPoints) {
    QString text = plainAmount(basisPoints);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    if (AppLocalizationsResolver::currentIsSpanish())
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}
