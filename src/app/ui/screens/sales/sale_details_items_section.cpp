#include "ui/screens/sales/sale_details_items_section.h"

#include "l10n/app_localizations_resolver.h"
#include "ui/components/cards/app_card.h"
#include "ui/screens/sales/sale_item_detail_card.h"
#include "ui/screens/sales/sale_label.h"
#include "utils/constants/error_messages.h"

#include <QLabel>
#include <QVBoxLayout>

SaleDetailsItemsSection::SaleDetailsItemsSection(const SaleDetails& details, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("saleDetailsItemsSection"));
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::spacing);
    QLabel* heading = saleLabel(texts.saleItemsHeading(), AppTextStyle::titleLarge, AppTheme::text, true);
    heading->setObjectName(QStringLiteral("saleItemsHeading"));
    column->addWidget(heading);
    for (const SaleItemDetail& line : details.items)
        column->addWidget(new SaleItemDetailCard(line, details.sale.currency));
    if (details.items.isEmpty()) {
        QLabel* none = saleLabel(texts.noEntityFound(ErrorMessages::entityItems()), AppTextStyle::bodyLarge);
        none->setObjectName(QStringLiteral("saleNoItems"));
        none->setAlignment(Qt::AlignCenter);
        column->addWidget(new AppCard(none));
    }
}
