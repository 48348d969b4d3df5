/*
 * Builds the sale's data card from caption–value pairs in a set order, adding a review row for
 * sales flagged needsReview. Each pair becomes an InfoRow, kept in m_rows in display order and
 * wrapped in an AppCard.
 */
#include "ui/screens/sales/sale_info_card.h"

#include "l10n/app_localizations_resolver.h"
#include "ui/components/cards/app_card.h"
#include "ui/screens/sales/info_row.h"
#include "ui/screens/sales/sale_row_texts.h"

#include <QVBoxLayout>

SaleInfoCard::SaleInfoCard(const SaleDetails& details, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("saleInfoCard"));
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    const Sale& sale = details.sale;
    // Notes of only whitespace count as none and show the not-available text, as a missing date
    // does.
    const QString notes = sale.notes.value_or(QString()).trimmed();
    QList<QPair<QString, QString>> lines{
        {texts.saleInfoDate(), details.date ? saleDateText(*details.date) : texts.saleNotAvailable()},
        {texts.saleInfoNotes(), notes.isEmpty() ? texts.saleNotAvailable() : notes},
        {texts.saleInfoClient(), saleClientText(details.clientName)},
        {texts.saleInfoTotal(), formatSaleMoney(sale.totalAmount, sale.currency)},
        {texts.saleInfoPaymentMethod(), localizePaymentMethod(sale.paymentMethod)},
        {texts.saleInfoStatus(), localizeSaleStatus(sale.status)},
    };
    // The review row always comes last, after the status.
    if (sale.needsReview)
        lines.append({texts.saleInfoReview(), texts.saleRecordedOffline()});
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const auto& [caption, value] : lines) {
        auto* row = new InfoRow(caption, value);
        // m_rows holds the rows in the order they are shown, which is what rows() exposes.
        m_rows.append(row);
        column->addWidget(row);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppCard(body));
}
