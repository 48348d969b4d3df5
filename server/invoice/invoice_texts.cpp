#include "invoice/invoice_texts.h"

#include <QHash>
#include <QStringList>
#include <optional>
#include <utility>

namespace {

const InvoiceTexts kSpanish{
    QStringLiteral("Factura"),
    QStringLiteral("Factura simplificada"),
    QStringLiteral("Albarán"),
    QStringLiteral("Este documento no es una factura"),
    QStringLiteral("Número"),
    QStringLiteral("Fecha"),
    QStringLiteral("Venta"),
    QStringLiteral("Cliente"),
    QStringLiteral("Cliente al contado"),
    QStringLiteral("NIF"),
    QStringLiteral("Teléfono"),
    QStringLiteral("Correo electrónico"),
    QStringLiteral("Artículo"),
    QStringLiteral("Código"),
    QStringLiteral("Cantidad"),
    QStringLiteral("Precio unitario"),
    QStringLiteral("Subtotal"),
    QStringLiteral("Base imponible"),
    QStringLiteral("IVA"),
    QStringLiteral("Total"),
    QStringLiteral("Precios con IVA incluido"),
    QStringLiteral("Forma de pago"),
    QStringLiteral("N/D"),
    QStringLiteral("Notas"),
    QStringLiteral("Página %1 de %2"),
    QStringLiteral("Factura rectificativa"),
    QStringLiteral("Rectifica"),
    QStringLiteral("Motivo"),
    QStringLiteral("Devolución de mercancías"),
    QStringLiteral("Forma de reembolso"),
};

const InvoiceTexts kEnglish{
    QStringLiteral("Invoice"),
    QStringLiteral("Simplified invoice"),
    QStringLiteral("Delivery note"),
    QStringLiteral("This document is not an invoice"),
    QStringLiteral("Number"),
    QStringLiteral("Date"),
    QStringLiteral("Sale"),
    QStringLiteral("Client"),
    QStringLiteral("Spot client"),
    QStringLiteral("Tax ID"),
    QStringLiteral("Phone"),
    QStringLiteral("E-mail"),
    QStringLiteral("Item"),
    QStringLiteral("UPC"),
    QStringLiteral("Quantity"),
    QStringLiteral("Unit price"),
    QStringLiteral("Subtotal"),
    QStringLiteral("Tax base"),
    QStringLiteral("VAT"),
    QStringLiteral("Total"),
    QStringLiteral("Prices include VAT"),
    QStringLiteral("Payment method"),
    QStringLiteral("N/A"),
    QStringLiteral("Notes"),
    QStringLiteral("Page %1 of %2"),
    QStringLiteral("Rectifying invoice"),
    QStringLiteral("Rectifies"),
    QStringLiteral("Reason"),
    QStringLiteral("Return of goods"),
    QStringLiteral("Refund method"),
};

struct WeightedLanguage {
    InvoiceLanguage language;
    double weight;
};

// One range of the header ("en-GB;q=0.8"): its language if it is one we print, and its weight.
std::optional<WeightedLanguage> parseRange(const QString& range) {
    const auto parts = range.split(QLatin1Char(';'));
    const auto tag = parts.first().trimmed().toLower();
    const auto primary = tag.section(QLatin1Char('-'), 0, 0);
    std::optional<InvoiceLanguage> language;
    if (primary == QStringLiteral("es")) {
        language = InvoiceLanguage::Spanish;
    } else if (primary == QStringLiteral("en")) {
        language = InvoiceLanguage::English;
    }
    if (!language) {
        return std::nullopt;
    }
    double weight = 1.0;
    for (const auto& parameter : parts.mid(1)) {
        const auto name = parameter.section(QLatin1Char('='), 0, 0).trimmed();
        if (name.compare(QStringLiteral("q"), Qt::CaseInsensitive) == 0) {
            bool valid = false;
            weight = parameter.section(QLatin1Char('='), 1).trimmed().toDouble(&valid);
            if (!valid) {
                return std::nullopt;
            }
        }
    }
    return WeightedLanguage{*language, weight};
}

} // namespace

const InvoiceTexts& InvoiceTexts::of(InvoiceLanguage language) {
    return language == InvoiceLanguage::English ? kEnglish : kSpanish;
}

QString InvoiceTexts::paymentMethodName(const QString& code, InvoiceLanguage language) {
    static const QHash<QString, std::pair<QString, QString>> names = {
        {QStringLiteral("CASH"), {QStringLiteral("Efectivo"), QStringLiteral("Cash")}},
        {QStringLiteral("CARD"), {QStringLiteral("Tarjeta"), QStringLiteral("Card")}},
        {QStringLiteral("BANK_TRANSFER"), {QStringLiteral("Transferencia"), QStringLiteral("Bank transfer")}},
        {QStringLiteral("CASH_RECEIPT"), {QStringLiteral("Recibo a la vista"), QStringLiteral("Cash receipt")}},
        {QStringLiteral("CHEQUE"), {QStringLiteral("Cheque"), QStringLiteral("Cheque")}},
    };
    const auto found = names.constFind(code);
    if (found == names.cend()) {
        return code;
    }
    return language == InvoiceLanguage::English ? found->second : found->first;
}

InvoiceLanguage InvoiceTexts::languageFor(std::string_view acceptLanguage) {
    const auto header = QString::fromUtf8(acceptLanguage.data(), static_cast<qsizetype>(acceptLanguage.size()));
    std::optional<WeightedLanguage> best;
    for (const auto& range : header.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const auto candidate = parseRange(range);
        // The first of equal weights wins; a weight of 0 means "not this one".
        if (candidate && candidate->weight > 0 && (!best || candidate->weight > best->weight)) {
            best = candidate;
        }
    }
    return best ? best->language : InvoiceLanguage::Spanish;
}
