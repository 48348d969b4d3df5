#include "ui/screens/inventory/manage_inventory_items_screen.h"

#include "l10n/app_localizations_resolver.h"
#include "services/api/inventory_service.h"
#include "state/account_config_state.h"
#include "state/state_registry.h"
#include "ui/components/tables/searchable_table.h"
#include "ui/theme/app_theme.h"
#include "utils/constants/error_messages.h"
#include "utils/helpers/currency_helper.h"
#include "utils/helpers/filter_helper.h"

#include <QVBoxLayout>

ManageInventoryItemsScreen::ManageInventoryItemsScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent)
    : PaginatedFetchScreen<InventoryItem>(std::move(args), parent) {
    setObjectName(QStringLiteral("manageInventoryItemsScreen"));
}

QString ManageInventoryItemsScreen::formatPrice(const JsonNumber& price, const std::optional<QString>& currency) {
    return CurrencyHelper::formatCurrency(price.toDouble(), currency).value_or(price.toString());
}

QCoro::Task<std::optional<PaginatedResponse<InventoryItem>>> ManageInventoryItemsScreen::fetchPage(std::int64_t page,
                                                                                                   QString search) {
    return inventoryService().getItemsByInventory(args().id.value_or(QString()), page, std::move(search));
}

bool ManageInventoryItemsScreen::searchPredicate(const InventoryItem& item, const QString& foldedQuery) const {
    static const FilterHelper<InventoryItem>::Predicate predicate =
        FilterHelper<InventoryItem>::createMultiFieldPredicate(
            {[](const InventoryItem& i) { return std::optional(i.name); },
             [](const InventoryItem& i) { return std::optional(i.upc); }});
    return predicate(item, foldedQuery);
}

SearchableTable<InventoryItem>* ManageInventoryItemsScreen::buildTable() {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    const std::optional<QString> currency = StateRegistry::instance().get<AccountConfigState>().selectedCurrency();
    using Extractor = SearchableTable<InventoryItem>::Extractor;
    auto* table = new SearchableTable<InventoryItem>(
        {texts.itemNameLabel(), texts.itemUpcLabel(), texts.itemQuantityLabel(), texts.itemBuyPriceLabel(),
         texts.itemSellPriceLabel()},
        QList<Extractor>{[](const InventoryItem& i) { return i.name; }, [](const InventoryItem& i) { return i.upc; },
                         [](const InventoryItem& i) {
                             // Stock that sales made offline took below zero waits for a count or a booking.
                             return i.stockReview
                                        ? AppLocalizationsResolver::current().inventoryStockToReview(i.quantity)
                                        : QString::number(i.quantity);
                         },
                         [currency](const InventoryItem& i) { return formatPrice(i.priceBuy, currency); },
                         [currency](const InventoryItem& i) { return formatPrice(i.priceSell, currency); }});
    table->setObjectName(QStringLiteral("inventoryItemsTable"));
    table->setSearchHint(texts.itemNameLabel() + QStringLiteral(" / ") + texts.itemUpcLabel());
    table->setEmptyText(texts.noEntityFound(ErrorMessages::entityItems()));
    return table;
}

QWidget* ManageInventoryItemsScreen::buildPageContent(SearchableTable<InventoryItem>* table) {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("manageInventoryItemsContent"));
    auto* column = new QVBoxLayout(content);
    const int margin = AppTheme::spacing * 2;
    column->setContentsMargins(margin, margin, margin, margin);
    column->addWidget(table);
    return content;
}
