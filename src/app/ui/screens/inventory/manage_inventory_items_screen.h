#pragma once
// The stored items of an inventory, one page at a time, in a searchable table with their quantities and prices in
// the workshop's currency. Read-only; the search finds items by name or code in the whole inventory.

#include "models/dto/inventory_item.h"
#include "ui/screens/generic/paginated_fetch_screen.h"

class ManageInventoryItemsScreen final : public PaginatedFetchScreen<InventoryItem> {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ManageInventoryItemsScreen)

public:
    explicit ManageInventoryItemsScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent = nullptr);

    // A price in the selected currency, or its plain number for a currency the application cannot show.
    static QString formatPrice(const JsonNumber& price, const std::optional<QString>& currency);

protected:
    QCoro::Task<std::optional<PaginatedResponse<InventoryItem>>> fetchPage(std::int64_t page, QString search) override;
    bool searchPredicate(const InventoryItem& item, const QString& foldedQuery) const override;
    SearchableTable<InventoryItem>* buildTable() override;
    QWidget* buildPageContent(SearchableTable<InventoryItem>* table) override;
};
