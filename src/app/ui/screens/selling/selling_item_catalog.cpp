#include "ui/screens/selling/selling_item_catalog.h"

#include "ui/screens/selling/selling_card.h"
#include "ui/screens/selling/selling_label.h"

#include <QVBoxLayout>

SellingItemCatalog::SellingItemCatalog(const QString& title, QWidget* table, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sellingItemCatalog"));
    auto* card = new SellingCard(QStringLiteral("catalogCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);
    column->addWidget((new SellingLabel(title, AppTextStyle::titleMedium, QStringLiteral("catalogTitle")))->bold());
    column->addWidget(table, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
}
