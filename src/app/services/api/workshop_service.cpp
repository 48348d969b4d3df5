#include "services/api/workshop_service.h"

#include "services/api/api_path.h"
#include "services/api/service_reply.h"
#include "services/clients/api_client.h"

namespace {

QString itemsPath(const QString& workshopId) {
    return QStringLiteral("/workshops/%1/items").arg(ApiPath::segment(workshopId));
}

} // namespace

WorkshopService& WorkshopService::instance() {
    static WorkshopService service;
    return service;
}

WorkshopService::WorkshopService() : m_api(ApiClient::instance()) {}

QCoro::Task<QList<Workshop>> WorkshopService::getWorkshops() {
    const ApiResponse response = co_await m_api.get(QStringLiteral("/workshops"));
    co_return ServiceReply::list<Workshop>(response, ErrorMessages::actionFetch(), ErrorMessages::entityWorkshops(),
                                           Workshop::fromJson);
}

QCoro::Task<std::optional<Workshop>> WorkshopService::createWorkshop(QString name, QString currency, double vat) {
    const nlohmann::ordered_json body{{"name", name.toStdString()}, {"currency", currency.toStdString()}, {"vat", vat}};
    const ApiResponse response = co_await m_api.post(QStringLiteral("/workshops"), body);
    co_return ServiceReply::object<Workshop>(response, ErrorMessages::actionCreate(), ErrorMessages::entityWorkshops(),
                                             Workshop::fromJson);
}

QCoro::Task<std::optional<WorkshopSummary>> WorkshopService::getWorkshopSummary(QString workshopId) {
    const ApiResponse response =
        co_await m_api.get(QStringLiteral("/workshops/%1/summary").arg(ApiPath::segment(workshopId)));
    co_return ServiceReply::object<WorkshopSummary>(response, ErrorMessages::actionFetch(),
                                                    ErrorMessages::entityItems(), WorkshopSummary::fromJson);
}

QCoro::Task<std::optional<PaginatedResponse<InventoryItem>>> WorkshopService::getItemsByWorkshop(QString workshopId,
                                                                                                 std::int64_t page) {
    const QueryParameters query{{QStringLiteral("page"), QString::number(page)}};
    const ApiResponse response = co_await m_api.get(itemsPath(workshopId), query);
    co_return ServiceReply::page<InventoryItem>(response, ErrorMessages::actionFetch(), ErrorMessages::entityItems(),
                                                InventoryItem::fromJson);
}

QCoro::Task<ItemLookup> WorkshopService::getItemByUPCInWorkshop(QString workshopId, QString upc) {
    const QueryParameters query{{QStringLiteral("upc"), upc}};
    const ApiResponse response = co_await m_api.get(itemsPath(workshopId), query);
    co_return ItemLookup::fromResponse(response);
}
