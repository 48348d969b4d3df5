#include "services/api/workshop_service.h"

#include "services/api/api_path.h"
#include "services/api/service_failure.h"
#include "services/clients/api_client.h"
#include "utils/helpers/app_notifier.h"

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
    try {
        const ApiResponse response = co_await m_api.get(QStringLiteral("/workshops"));
        if (!response.success) {
            AppNotifier::showApiFailure(response, ErrorMessages::actionFetch(), ErrorMessages::entityWorkshops());
            co_return {};
        }
        QList<Workshop> workshops;
        for (const auto& element : response.getList())
            workshops.append(Workshop::fromJson(element));
        co_return workshops;
    } catch (const std::exception& error) {
        ServiceFailure::showError(ErrorMessages::actionFetch(), ErrorMessages::entityWorkshops(), error);
    }
    co_return {};
}

QCoro::Task<std::optional<Workshop>> WorkshopService::createWorkshop(QString name, QString currency, double vat) {
    try {
        const nlohmann::ordered_json body{
            {"name", name.toStdString()}, {"currency", currency.toStdString()}, {"vat", vat}};
        const ApiResponse response = co_await m_api.post(QStringLiteral("/workshops"), body);
        if (!response.success) {
            AppNotifier::showApiFailure(response, ErrorMessages::actionCreate(), ErrorMessages::entityWorkshops());
            co_return std::nullopt;
        }
        const auto map = response.getMap();
        co_return map ? std::optional(Workshop::fromJson(*map)) : std::nullopt;
    } catch (const std::exception& error) {
        ServiceFailure::showError(ErrorMessages::actionCreate(), ErrorMessages::entityWorkshops(), error);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<WorkshopSummary>> WorkshopService::getWorkshopSummary(QString workshopId) {
    try {
        const ApiResponse response =
            co_await m_api.get(QStringLiteral("/workshops/%1/summary").arg(ApiPath::segment(workshopId)));
        if (!response.success) {
            AppNotifier::showApiFailure(response, ErrorMessages::actionFetch(), ErrorMessages::entityItems());
            co_return std::nullopt;
        }
        const auto map = response.getMap();
        co_return map ? std::optional(WorkshopSummary::fromJson(*map)) : std::nullopt;
    } catch (const std::exception& error) {
        ServiceFailure::showError(ErrorMessages::actionFetch(), ErrorMessages::entityItems(), error);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<PaginatedResponse<InventoryItem>>> WorkshopService::getItemsByWorkshop(QString workshopId,
                                                                                                 std::int64_t page) {
    try {
        const QueryParameters query{{QStringLiteral("page"), QString::number(page)}};
        const ApiResponse response = co_await m_api.get(itemsPath(workshopId), query);
        if (!response.success) {
            AppNotifier::showApiFailure(response, ErrorMessages::actionFetch(), ErrorMessages::entityItems());
            co_return std::nullopt;
        }
        const auto map = response.getMap();
        co_return map ? std::optional(PaginatedResponse<InventoryItem>::fromJson(*map, InventoryItem::fromJson))
                      : std::nullopt;
    } catch (const std::exception& error) {
        ServiceFailure::showError(ErrorMessages::actionFetch(), ErrorMessages::entityItems(), error);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<InventoryItem>> WorkshopService::getItemByUPCInWorkshop(QString workshopId, QString upc) {
    try {
        const QueryParameters query{{QStringLiteral("upc"), upc}};
        const ApiResponse response = co_await m_api.get(itemsPath(workshopId), query);
        const auto map = response.success ? response.getMap() : std::nullopt;
        if (map)
            co_return InventoryItem::fromJson(*map);
    } catch (const std::exception&) {
        // A probe: callers take none as "no such item" and go on.
    }
    co_return std::nullopt;
}
