#include "services/api/inventory_service.h"

#include "services/api/api_path.h"
#include "services/api/service_failure.h"
#include "services/api/service_reply.h"
#include "services/clients/api_client.h"

namespace {

QString itemsPath(const QString& inventoryId) {
    return QStringLiteral("/inventories/%1/items").arg(ApiPath::segment(inventoryId));
}

// Whether a purchase entry was stored: a known item by the deltas, a new one by the creation; one whose lookup failed
// was sent in neither.
bool wentIn(ItemLookup::Outcome looked, bool created, bool raised) {
    switch (looked) {
    case ItemLookup::Outcome::found:
        return raised;
    case ItemLookup::Outcome::notFound:
        return created;
    case ItemLookup::Outcome::failed:
        break;
    }
    return false;
}

} // namespace

InventoryService& InventoryService::instance() {
    static InventoryService service;
    return service;
}

InventoryService::InventoryService() : m_api(ApiClient::instance()) {}

QCoro::Task<QList<Inventory>> InventoryService::getInventoriesByWorkshop(QString workshopId) {
    const QueryParameters query{{QStringLiteral("workshop_id"), workshopId}};
    const ApiResponse response = co_await m_api.get(QStringLiteral("/inventories"), query);
    co_return ServiceReply::list<Inventory>(response, ErrorMessages::actionFetch(), ErrorMessages::entityInventories(),
                                            Inventory::fromJson);
}

QCoro::Task<std::optional<Inventory>> InventoryService::createInventory(QString workshopId, QString name) {
    const nlohmann::ordered_json body{{"name", name.toStdString()}, {"workshop_id", workshopId.toStdString()}};
    const ApiResponse response = co_await m_api.post(QStringLiteral("/inventories"), body);
    co_return ServiceReply::object<Inventory>(response, ErrorMessages::actionCreate(),
                                              ErrorMessages::entityInventories(), Inventory::fromJson);
}

QCoro::Task<std::optional<PaginatedResponse<InventoryItem>>> InventoryService::getItemsByInventory(QString inventoryId,
                                                                                                   std::int64_t page) {
    const QueryParameters query{{QStringLiteral("page"), QString::number(page)}};
    const ApiResponse response = co_await m_api.get(itemsPath(inventoryId), query);
    co_return ServiceReply::page<InventoryItem>(response, ErrorMessages::actionFetch(), ErrorMessages::entityItems(),
                                                InventoryItem::fromJson);
}

QCoro::Task<ItemLookup> InventoryService::getItemByUPC(QString inventoryId, QString upc) {
    const QueryParameters query{{QStringLiteral("upc"), upc}};
    const ApiResponse response = co_await m_api.get(itemsPath(inventoryId), query);
    co_return ItemLookup::fromResponse(response);
}

QCoro::Task<bool> InventoryService::createItems(QString inventoryId, QList<InventoryItem> items) {
    if (items.isEmpty())
        co_return true;
    nlohmann::ordered_json body = nlohmann::ordered_json::array();
    for (const InventoryItem& item : items)
        body.push_back(item.toJson());
    const ApiResponse response = co_await m_api.post(itemsPath(inventoryId), body);
    co_return ServiceReply::done(response, ErrorMessages::actionCreate(), ErrorMessages::entityItems());
}

QCoro::Task<PurchaseOutcome> InventoryService::purchaseItems(QString inventoryId, QList<InventoryItem> items) {
    try {
        QList<InventoryItem> newItems;
        QList<QuantityUpdate> updates;
        QList<ItemLookup::Outcome> looked;
        for (const InventoryItem& item : items) {
            const ItemLookup stored = co_await getItemByUPC(inventoryId, item.upc);
            looked.append(stored.outcome);
            if (stored.isFound())
                updates.append({stored.item->id, item.quantity});
            else if (!stored.isFailed())
                newItems.append(item);
        }
        const bool created = co_await createItems(inventoryId, newItems);
        // Without the new items in place no delta is sent, as the whole batch is then kept for a retry.
        bool raised = false;
        if (created)
            raised = co_await updateItemQuantities(inventoryId, updates);
        PurchaseOutcome outcome;
        for (qsizetype i = 0; i < items.size(); ++i)
            (wentIn(looked[i], created, raised) ? outcome.booked : outcome.unbooked).append(items[i]);
        co_return outcome;
    } catch (const std::exception& error) {
        ServiceFailure::showError(ErrorMessages::actionUpdate(), ErrorMessages::entityItems(), error);
    }
    co_return PurchaseOutcome{{}, items};
}

QCoro::Task<bool> InventoryService::updateItemQuantities(QString inventoryId, QList<QuantityUpdate> updates) {
    if (updates.isEmpty())
        co_return true;
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (const QuantityUpdate& update : updates)
        lines.push_back(
            nlohmann::ordered_json{{"itemId", update.itemId.toStdString()}, {"quantityDelta", update.quantityDelta}});
    const nlohmann::ordered_json body{{"updates", lines}, {"operation_type", "PURCHASE"}};
    const ApiResponse response = co_await m_api.patch(itemsPath(inventoryId), body);
    co_return ServiceReply::done(response, ErrorMessages::actionUpdate(), ErrorMessages::entityItems());
}

QCoro::Task<bool> InventoryService::submitInventoryReview(QString inventoryId, QList<InventoryItem> items) {
    nlohmann::ordered_json counted = nlohmann::ordered_json::array();
    for (const InventoryItem& item : items)
        counted.push_back(nlohmann::ordered_json{{"upc", item.upc.toStdString()}, {"quantity", item.quantity}});
    const nlohmann::ordered_json body{{"items", counted}};
    const ApiResponse response =
        co_await m_api.post(QStringLiteral("/inventories/%1/review").arg(ApiPath::segment(inventoryId)), body);
    co_return ServiceReply::done(response, ErrorMessages::actionUpdate(), ErrorMessages::entityInventories());
}
