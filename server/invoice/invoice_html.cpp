#include "invoice/invoice_html.h"

#include "invoice/invoice_texts.h"
#include "invoice/money_text.h"
#include "invoice/vat_breakdown.h"

namespace {

QString escaped(const QString& text) {
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

QString labelled(const QString& label, const QString& value) {
    return QStringLiteral("<b>%1:</b> %2").arg(escaped(label), escaped(value));
}

QString cell(const QString& text, bool alignRight = false) {
    return QStringLiteral("<td%1>%2</td>")
        .arg(alignRight ? QStringLiteral(" align=\"right\"") : QString(), escaped(text));
}

QString headerCell(const QString& text, bool alignRight = false) {
    return QStringLiteral("<th align=\"%1\">%2</th>")
        .arg(alignRight ? QStringLiteral("right") : QStringLiteral("left"), escaped(text));
}

QString totalRow(const QString& label, const QString& amount, bool strong) {
    const auto weight = strong ? QStringLiteral(" style=\"font-weight:bold; font-size:11pt\"") : QString();
    return QStringLiteral("<tr%1><td width=\"55%\"></td><td>%2</td><td align=\"right\">%3</td></tr>")
        .arg(weight, escaped(label), escaped(amount));
}

} // namespace

QString InvoiceHtml::build(const InvoiceDocument& document) {
    const auto& texts = InvoiceTexts::of(document.language);
    return QStringLiteral("<html><body>") + heading(document, texts) + clientBlock(document, texts) +
           linesTable(document, texts) + totals(document, texts) + paymentAndNotes(document, texts) +
           QStringLiteral("</body></html>");
}

QString InvoiceHtml::title(const InvoiceDocument& document, const InvoiceTexts& texts) {
    if (!document.isFinal) {
        return texts.deliveryNote;
    }
    if (document.rectifies) {
        return texts.rectifyingInvoice;
    }
    return document.kind == QLatin1String("F2") ? texts.simplifiedInvoice : texts.invoice;
}

QString InvoiceHtml::heading(const InvoiceDocument& document, const InvoiceTexts& texts) {
    QStringList facts;
    if (document.isFinal && !document.numberText().isEmpty()) {
        facts << labelled(texts.number, document.numberText());
    }
    facts << labelled(texts.date, document.date.toString(QStringLiteral("d/M/yyyy")));
    if (document.rectifies) {
        facts << labelled(texts.rectifies,
                          QStringLiteral("%1 (%2)").arg(document.rectifies->number,
                                                        document.rectifies->date.toString(QStringLiteral("d/M/yyyy"))));
        facts << labelled(texts.reason, texts.returnOfGoods);
    }
    facts << labelled(texts.sale, QLatin1Char('#') + document.saleReference());
    auto html = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>"
                               "<td width=\"55%\"><p style=\"font-size:16pt; font-weight:bold\">%1</p>%2</td>"
                               "<td align=\"right\"><p style=\"font-size:18pt; font-weight:bold\">%3</p>"
                               "<p>%4</p></td></tr></table>")
                    .arg(escaped(document.workshopName), sellerBlock(document, texts), escaped(title(document, texts)),
                         facts.join(QStringLiteral("<br>")));
    if (!document.isFinal) {
        html += QStringLiteral("<p style=\"font-weight:bold; color:#b91c1c\">%1</p>").arg(escaped(texts.notAnInvoice));
    }
    return html;
}

QString InvoiceHtml::sellerBlock(const InvoiceDocument& document, const InvoiceTexts& texts) {
    if (!document.seller) {
        return {};
    }
    const auto& seller = *document.seller;
    const auto value = [](const std::optional<QString>& text) { return text.value_or(QString()); };
    QStringList lines;
    lines << QStringLiteral("<b>%1</b>").arg(escaped(value(seller.legalName)));
    lines << labelled(texts.taxId, value(seller.taxId));
    lines << escaped(value(seller.street));
    lines << escaped(
        QStringLiteral("%1 %2 (%3)").arg(value(seller.postalCode), value(seller.town), value(seller.province)));
    if (seller.phone) {
        lines << labelled(texts.phone, *seller.phone);
    }
    if (seller.email) {
        lines << labelled(texts.email, *seller.email);
    }
    return QStringLiteral("<p>%1</p>").arg(lines.join(QStringLiteral("<br>")));
}

QString InvoiceHtml::clientBlock(const InvoiceDocument& document, const InvoiceTexts& texts) {
    QStringList lines;
    if (document.client) {
        lines << QStringLiteral("<b>%1</b>").arg(escaped(document.client->name));
        if (!document.client->taxId.isEmpty()) {
            lines << labelled(texts.taxId, document.client->taxId);
        }
        for (const auto& line : document.client->addressLines) {
            lines << escaped(line);
        }
    } else {
        lines << QStringLiteral("<b>%1</b>").arg(escaped(texts.spotClient));
    }
    return QStringLiteral("<p style=\"font-size:8pt; color:#555555\">%1</p><p>%2</p>")
        .arg(escaped(texts.client.toUpper()), lines.join(QStringLiteral("<br>")));
}

QString InvoiceHtml::linesTable(const InvoiceDocument& document, const InvoiceTexts& texts) {
    // The header row is a <thead>, so it is repeated on every page of a long invoice.
    auto html = QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"4\""
                               " style=\"margin-top:12px; border-collapse:collapse; border-color:#999999\">"
                               "<thead><tr style=\"background-color:#eeeeee\">") +
                headerCell(texts.item) + headerCell(texts.upc) + headerCell(texts.quantity, true) +
                headerCell(texts.unitPrice, true) + headerCell(texts.subtotal, true) + QStringLiteral("</tr></thead>");
    for (const auto& line : document.lines) {
        html += QStringLiteral("<tr>") + cell(line.itemName) + cell(line.upc) +
                cell(QString::number(line.quantity), true) +
                cell(MoneyText::format(line.unitPrice, document.currency), true) +
                cell(MoneyText::format(line.subtotal, document.currency), true) + QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

QString InvoiceHtml::totals(const InvoiceDocument& document, const InvoiceTexts& texts) {
    const auto split = VatBreakdown::ofTotal(document.total, document.vatBasisPoints);
    const auto vatLabel = QStringLiteral("%1 %2%").arg(texts.vat, MoneyText::percent(document.vatBasisPoints));
    return QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\" style=\"margin-top:8px\">") +
           totalRow(texts.taxBase, MoneyText::format(split.base, document.currency), false) +
           totalRow(vatLabel, MoneyText::format(split.vat, document.currency), false) +
           totalRow(texts.total, MoneyText::format(document.total, document.currency), true) +
           QStringLiteral("</table><p align=\"right\" style=\"font-size:8pt; color:#555555\">%1</p>")
               .arg(escaped(texts.pricesIncludeVat));
}

QString InvoiceHtml::paymentAndNotes(const InvoiceDocument& document, const InvoiceTexts& texts) {
    const auto method = document.paymentMethod && !document.paymentMethod->isEmpty()
                            ? InvoiceTexts::paymentMethodName(*document.paymentMethod, document.language)
                            : texts.notAvailable;
    const auto& label = document.rectifies ? texts.refundMethod : texts.paymentMethod;
    auto html = QStringLiteral("<p>%1</p>").arg(labelled(label, method));
    if (document.notes && !document.notes->trimmed().isEmpty()) {
        html += QStringLiteral("<p><b>%1:</b><br>%2</p>").arg(escaped(texts.notes), escaped(document.notes->trimmed()));
    }
    return html;
}
