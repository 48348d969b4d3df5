#include "invoice/closing_html.h"

#include "invoice/closing_texts.h"
#include "invoice/invoice_texts.h"
#include "invoice/money_text.h"
#include "store/closing_store.h"
#include "store/workshop_store.h"

#include <QDateTime>

namespace {

QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

QString row(const QStringList& cells, bool header = false) {
    QString html = QStringLiteral("<tr>");
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const auto align = i == 0 ? QStringLiteral("left") : QStringLiteral("right");
        html += header ? QStringLiteral("<th align=\"%1\">%2</th>").arg(align, escaped(cells[i]))
                       : QStringLiteral("<td align=\"%1\">%2</td>").arg(align, escaped(cells[i]));
    }
    return html + QStringLiteral("</tr>");
}

QString table(const QString& title, const QStringList& header, const QList<QStringList>& rows) {
    QString html =
        QStringLiteral("<h3>%1</h3><table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\">").arg(escaped(title));
    html += row(header, true);
    for (const auto& cells : rows) {
        html += row(cells);
    }
    return html + QStringLiteral("</table>");
}

} // namespace

QString ClosingHtml::build(const ClosingRecord& closing, const WorkshopRecord& workshop, InvoiceLanguage language) {
    const auto& texts = ClosingTexts::of(language);
    return QStringLiteral("<html><body>") + heading(closing, workshop, texts) + methods(closing, texts, language) +
           issued(closing, texts) + vat(closing, texts) + drawer(closing, texts) + notesAndCoins(closing, texts) +
           QStringLiteral("</body></html>");
}

QString ClosingHtml::heading(const ClosingRecord& closing, const WorkshopRecord& workshop, const ClosingTexts& texts) {
    const auto closedAt = QDateTime::fromMSecsSinceEpoch(closing.closedAtMs, workshop.zone());
    return QStringLiteral("<p style=\"font-size:16pt; font-weight:bold\">%1</p>"
                          "<p style=\"font-size:14pt; font-weight:bold\">%2</p>"
                          "<p><b>%3:</b> %4<br><b>%5:</b> %6<br><b>%7:</b> %8</p>")
        .arg(escaped(workshop.name), escaped(texts.title), escaped(texts.day),
             escaped(closing.day.toString(QStringLiteral("d/M/yyyy"))), escaped(texts.closedAt),
             escaped(closedAt.toString(QStringLiteral("d/M/yyyy HH:mm"))), escaped(texts.closedBy),
             escaped(closing.closedByEmail));
}

QString ClosingHtml::methods(const ClosingRecord& closing, const ClosingTexts& texts, InvoiceLanguage language) {
    const auto& figures = closing.figures;
    const auto money = [&closing](qint64 amount) { return MoneyText::format(amount, closing.currency); };
    const auto rowsOf = [&](const std::vector<MethodTotal>& totals) {
        QList<QStringList> rows;
        for (const auto& total : totals) {
            const auto name = total.paymentMethod ? InvoiceTexts::paymentMethodName(*total.paymentMethod, language)
                                                  : texts.noPaymentMethod;
            rows << QStringList{name, QString::number(total.count), money(total.total)};
        }
        rows << QStringList{texts.total, QString::number(DayFigures::count(totals)), money(DayFigures::sum(totals))};
        return rows;
    };
    const QStringList header{texts.paymentMethod, texts.operations, texts.amount};
    auto html =
        table(texts.sales, header, rowsOf(figures.sales)) + table(texts.refunds, header, rowsOf(figures.refunds));
    html += QStringLiteral("<p><b>%1:</b> %2 (%3)</p>")
                .arg(escaped(texts.cancelled), QString::number(figures.cancelled.count),
                     escaped(money(figures.cancelled.total)));
    return html;
}

QString ClosingHtml::issued(const ClosingRecord& closing, const ClosingTexts& texts) {
    const auto rowOf = [&texts](const QString& name, const IssuedNumbers& numbers) {
        return QStringList{name, QString::number(numbers.count), numbers.first.value_or(texts.none),
                           numbers.last.value_or(texts.none)};
    };
    return table(texts.issued, {QString(), texts.operations, texts.first, texts.last},
                 {rowOf(texts.tickets, closing.figures.tickets), rowOf(texts.invoices, closing.figures.invoices)});
}

QString ClosingHtml::vat(const ClosingRecord& closing, const ClosingTexts& texts) {
    QList<QStringList> rows;
    for (const auto& rate : closing.figures.vat) {
        rows << QStringList{
            MoneyText::percent(rate.basisPoints) + QStringLiteral(" %"), MoneyText::format(rate.base, closing.currency),
            MoneyText::format(rate.vat, closing.currency), MoneyText::format(rate.total, closing.currency)};
    }
    return table(texts.vatBreakdown, {texts.rate, texts.taxBase, texts.vat, texts.total}, rows);
}

QString ClosingHtml::drawer(const ClosingRecord& closing, const ClosingTexts& texts) {
    const auto& figures = closing.figures;
    const auto money = [&closing](qint64 amount) { return MoneyText::format(amount, closing.currency); };
    return table(texts.drawer, {QString(), texts.amount},
                 {{texts.openingFloat, money(closing.openingFloat)},
                  {texts.cashSales, money(figures.cashSales)},
                  {texts.cashRefunds, money(-figures.cashRefunds)},
                  {texts.cashIn, money(figures.cashIn)},
                  {texts.cashOut, money(-figures.cashOut)},
                  {texts.expected, money(closing.expectedCash)},
                  {texts.counted, money(closing.countedCash)},
                  {texts.difference, money(closing.difference())}});
}

QString ClosingHtml::notesAndCoins(const ClosingRecord& closing, const ClosingTexts& texts) {
    if (!closing.countedNotesAndCoins) {
        return {};
    }
    QList<QStringList> rows;
    for (const auto& count : *closing.countedNotesAndCoins) {
        rows << QStringList{MoneyText::format(count.denomination, closing.currency), QString::number(count.count),
                            MoneyText::format(count.denomination * count.count, closing.currency)};
    }
    return table(texts.notesAndCoins, {texts.denomination, texts.count, texts.amount}, rows);
}
