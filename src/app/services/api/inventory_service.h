#pragma once
// The inventory endpoints: a workshop's inventories, creating one, an inventory's items, booking purchases and
// submitting stock counts. Reads report their failures to the user and give an empty result; the UPC lookup stays
// silent and tells a failure apart from an unknown code. The writes the user decides (items, bookings, counts) go
// through the till's journal and give its report, which the screen that asked shows.

#include "models/dto/inventory.h"
#include "models/dto/inventory_item.h"
#include "models/dto/paginated_response.h"
#include "services/api/item_lookup.h"
#include "services/api/purchase_outcome.h"
#include "services/api/quantity_update.h"

#include <QHash>
#include <QList>
#include <QString>

#include <qcorotask.h>

#include <cstdint>
#include <optional>

class ApiClient;

class InventoryService final {
public:
    static InventoryService& instance();
    InventoryService(const InventoryService&) = delete;
    InventoryService& operator=(const InventoryService&) = delete;

    QCoro::Task<QList<Inventory>> getInventoriesByWorkshop(QString workshopId);
    QCoro::Task<std::optional<Inventory>> createInventory(QString workshopId, QString name);
    // Pages count from 1; `search` narrows the list to the items it finds by name or code (SearchQuery).
    QCoro::Task<std::optional<PaginatedResponse<InventoryItem>>>
    getItemsByInventory(QString inventoryId, std::int64_t page, QString search = QString());
    // Not found when the inventory holds no item with the code; never tells the user.
    QCoro::Task<ItemLookup> getItemByUPC(QString inventoryId, QString upc);
    QCoro::Task<DecisionReport> createItems(QString inventoryId, QList<InventoryItem> items);
    // Books the batch in by code in one journal entry, written before anything is sent: codes the inventory holds
    // get their quantity raised by the entry's quantity, the others are created. All booked, or all unbooked.
    QCoro::Task<PurchaseOutcome> purchaseItems(QString inventoryId, QList<InventoryItem> items);
    QCoro::Task<DecisionReport> updateItemQuantities(QString inventoryId, QList<QuantityUpdate> updates);
    // Sends each item's UPC and counted quantity, with the stored quantity it was compared with (`expected`, by UPC)
    // where there was one: a count that lands after the stock moved then corrects by its difference.
    QCoro::Task<DecisionReport> submitInventoryReview(QString inventoryId, QList<InventoryItem> items,
                                                      QHash<QString, std::int64_t> expected = {});

private:
    InventoryService();

    static std::optional<QString> recordNewItems(const QString& inventoryId, const QList<InventoryItem>& items);
    static std::optional<QString> recordRaise(const QString& inventoryId, const QList<QuantityUpdate>& updates);

    ApiClient& m_api;
};
