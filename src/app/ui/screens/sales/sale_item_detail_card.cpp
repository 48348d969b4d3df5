/*
 * Builds one sale line's card top to bottom: the name, the UPC when present, a row with quantity
 * on the left and unit price on the right, the catalogue price when the till overrode it, and the
 * subtotal in the primary colour. Every amount goes through formatSaleMoney with the currency the
 * caller passes in, so all figures of the card use the same currency.
 */
#include "ui/screens/sales/sale_item_detail_card.h"

#include "l10n/app_localizations_resolver.h"
#include "ui/components/cards/app_card.h"
#include "ui/screens/sales/sale_label.h"
#include "ui/screens/sales/sale_row_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

SaleItemDetailCard::SaleItemDetailCard(const SaleItemDetail& line, const QString& currency, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("saleItemDetailCard"));
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    const QString separator = QStringLiteral(": ");
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::spacing / 2);
    QLabel* name = saleLabel(line.itemName, AppTextStyle::bodyLarge, AppTheme::text, true);
    name->setObjectName(QStringLiteral("saleItemName"));
    column->addWidget(name);
    // An empty UPC counts as none, and no UPC label is added.
    if (line.itemUpc && !line.itemUpc->isEmpty()) {
        QLabel* upc = saleLabel(texts.saleItemUpc() + separator + *line.itemUpc, AppTextStyle::bodySmall,
                                AppTheme::secondaryText);
        upc->setObjectName(QStringLiteral("saleItemUpc"));
        column->addWidget(upc);
    }
    auto* figures = new QHBoxLayout;
    QLabel* quantity =
        saleLabel(texts.saleItemQuantity() + separator + QString::number(line.quantity), AppTextStyle::bodyMedium);
    quantity->setObjectName(QStringLiteral("saleItemQuantity"));
    QLabel* price =
        saleLabel(texts.saleItemPrice() + separator + formatSaleMoney(line.price, currency), AppTextStyle::bodyMedium);
    price->setObjectName(QStringLiteral("saleItemPrice"));
    price->setAlignment(Qt::AlignRight);
    // Both labels get stretch 1, so they share the row's width evenly.
    figures->addWidget(quantity, 1);
    figures->addWidget(price, 1);
    column->addLayout(figures);
    // The till may charge another price than the catalogue's; both are shown, and read together.
    if (line.priceOverridden && line.catalogPrice) {
        QLabel* catalog = saleLabel(texts.saleItemCatalogPrice(formatSaleMoney(*line.catalogPrice, currency)),
                                    AppTextStyle::bodySmall, AppTheme::text);
        catalog->setObjectName(QStringLiteral("saleItemCatalogPrice"));
        catalog->setAlignment(Qt::AlignRight);
        column->addWidget(catalog);
        price->setAccessibleName(price->text() + QStringLiteral(", ") + catalog->text());
    }
    // The subtotal is shown as the line carries it; it is not worked out here from quantity and
    // price.
    QLabel* subtotal = saleLabel(texts.saleItemSubtotal() + separator + formatSaleMoney(line.subtotal, currency),
                                 AppTextStyle::bodyLarge, AppTheme::primary, true);
    subtotal->setObjectName(QStringLiteral("saleItemSubtotal"));
    subtotal->setAlignment(Qt::AlignRight);
    column->addWidget(subtotal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppCard(body));
}
