#include "services/api/inventory_service.h"

#include "l10n/app_localizations_resolver.h"
#include "services/api/api_path.h"
#include "services/api/journal_write.h"
#include "services/api/search_query.h"
#include "services/api/service_reply.h"
#include "services/clients/api_client.h"

namespace {

QString itemsPath(const QString& inventoryId) {
    return QStringLiteral("/inventories/%1/items").arg(ApiPath::segment(inventoryId));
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

QCoro::Task<std::optional<PaginatedResponse<InventoryItem>>>
InventoryService::getItemsByInventory(QString inventoryId, std::int64_t page, QString search) {
    QueryParameters query{{QStringLiteral("page"), QString::number(page)}};
    SearchQuery::addTo(query, search);
    const ApiResponse response = co_await m_api.get(itemsPath(inventoryId), query);
    co_return ServiceReply::page<InventoryItem>(response, ErrorMessages::actionFetch(), ErrorMessages::entityItems(),
                                                InventoryItem::fromJson);
}

QCoro::Task<ItemLookup> InventoryService::getItemByUPC(QString inventoryId, QString upc) {
    const QueryParameters query{{QStringLiteral("upc"), upc}};
    const ApiResponse response = co_await m_api.get(itemsPath(inventoryId), query);
    co_return ItemLookup::fromResponse(response);
}

QCoro::Task<DecisionReport> InventoryService::createItems(QString inventoryId, QList<InventoryItem> items) {
    if (items.isEmpty())
        co_return DecisionReport{};
    QCoro::Task<DecisionReport> answers = JournalDecision::firstAnswers({recordNewItems(inventoryId, items)});
    co_return co_await std::move(answers);
}

QCoro::Task<PurchaseOutcome> InventoryService::purchaseItems(QString inventoryId, QList<InventoryItem> items) {
    if (items.isEmpty())
        co_return PurchaseOutcome{};
    // Written before anything goes out: the server tells stored codes from new ones when the booking arrives.
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (const InventoryItem& item : items)
        lines.push_back(item.toJson());
    const nlohmann::ordered_json body{{"items", lines}};
    const QString summary = AppLocalizationsResolver::current().journalSummaryStockIn(items.size());
    const std::optional<QString> id = JournalWrite::record(
        QStringLiteral("booking"), "POST",
        QStringLiteral("/inventories/%1/purchases").arg(ApiPath::segment(inventoryId)), body, summary);
    QCoro::Task<DecisionReport> answers = JournalDecision::firstAnswers({id});
    PurchaseOutcome outcome;
    outcome.report = co_await std::move(answers);
    (id && !outcome.report.isRefused(*id) ? outcome.booked : outcome.unbooked) = std::move(items);
    co_return outcome;
}

QCoro::Task<DecisionReport> InventoryService::updateItemQuantities(QString inventoryId, QList<QuantityUpdate> updates) {
    if (updates.isEmpty())
        co_return DecisionReport{};
    QCoro::Task<DecisionReport> answers = JournalDecision::firstAnswers({recordRaise(inventoryId, updates)});
    co_return co_await std::move(answers);
}

QCoro::Task<DecisionReport> InventoryService::submitInventoryReview(QString inventoryId, QList<InventoryItem> items,
                                                                    QHash<QString, std::int64_t> expected) {
    nlohmann::ordered_json counted = nlohmann::ordered_json::array();
    for (const InventoryItem& item : items) {
        nlohmann::ordered_json line{{"upc", item.upc.toStdString()}, {"quantity", item.quantity}};
        if (const auto seen = expected.constFind(item.upc); seen != expected.cend())
            line["expected"] = *seen;
        counted.push_back(std::move(line));
    }
    const nlohmann::ordered_json body{{"items", counted}};
    const QString summary = AppLocalizationsResolver::current().journalSummaryCount(items.size());
    const std::optional<QString> id = JournalWrite::record(
        QStringLiteral("count"), "POST", QStringLiteral("/inventories/%1/review").arg(ApiPath::segment(inventoryId)),
        body, summary);
    QCoro::Task<DecisionReport> answers = JournalDecision::firstAnswers({id});
    co_return co_await std::move(answers);
}

std::optional<QString> InventoryService::recordNewItems(const QString& inventoryId, const QList<InventoryItem>& items) {
    nlohmann::ordered_json body = nlohmann::ordered_json::array();
    for (const InventoryItem& item : items)
        body.push_back(item.toJson());
    const QString summary = AppLocalizationsResolver::current().journalSummaryNewItems(items.size());
    return JournalWrite::record(QStringLiteral("items"), "POST", itemsPath(inventoryId), body, summary);
}

std::optional<QString> InventoryService::recordRaise(const QString& inventoryId, const QList<QuantityUpdate>& updates) {
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (const QuantityUpdate& update : updates)
        lines.push_back(
            nlohmann::ordered_json{{"itemId", update.itemId.toStdString()}, {"quantityDelta", update.quantityDelta}});
    const nlohmann::ordered_json body{{"updates", lines}, {"operation_type", "PURCHASE"}};
    const QString summary = AppLocalizationsResolver::current().journalSummaryStockIn(updates.size());
    return JournalWrite::record(QStringLiteral("booking"), "PATCH", itemsPath(inventoryId), body, summary);
}
