#include "ui/screens/selling/sale_summary_section.h"

#include "l10n/app_localizations_resolver.h"
#include "ui/components/tables/table_header_list_view.h"
#include "ui/screens/selling/sale_item_card.h"
#include "ui/screens/selling/sale_summary_stats.h"
#include "ui/screens/selling/selling_card.h"
#include "ui/screens/selling/selling_label.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

SaleSummarySection::SaleSummarySection(const QList<SelectedInventoryItem>& lines,
                                       const std::optional<QString>& currency, const QString& clientLabel,
                                       const QString& formattedTotal, QPlainTextEdit* notes, bool narrow,
                                       QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("saleSummarySection"));
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    auto* card = new SellingCard(QStringLiteral("saleSummaryCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    column->addWidget(
        (new SellingLabel(texts.sellingSaleSummary(), AppTextStyle::titleMedium, QStringLiteral("saleSummaryTitle")))
            ->bold());
    column->addWidget(new SaleSummaryStats(lines.size(), formattedTotal, clientLabel));

    auto* table = new TableHeaderListView(
        {texts.sellingProduct(), texts.sellingQty(), texts.sellingPrice(), texts.sellingSubtotal()}, {7, 3, 2, 2},
        narrow ? narrowListHeight : wideListHeight);
    table->setObjectName(QStringLiteral("saleSummaryLines"));
    table->setRows(static_cast<int>(lines.size()), [&lines, &currency](int index) {
        return new SaleItemCard(lines.at(index), currency, {}, {}, false, index, true);
    });
    column->addWidget(table);

    auto* notesLabel = new SellingLabel(texts.sellingNotes(), AppTextStyle::labelLarge, QStringLiteral("notesLabel"));
    notesLabel->setBuddy(notes);
    column->addWidget(notesLabel);
    column->addWidget(notes);
    column->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
}
