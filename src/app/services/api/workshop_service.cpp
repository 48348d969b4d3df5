#include "services/api/workshop_service.h"

#include "l10n/app_localizations_resolver.h"
#include "services/api/api_path.h"
#include "services/api/search_query.h"
#include "services/api/service_reply.h"
#include "services/clients/api_client.h"
#include "services/journal/catalogue_cache.h"
#include "services/journal/operation_journal.h"
#include "state/state_registry.h"
#include "utils/helpers/app_notifier.h"

namespace {

QString itemsPath(const QString& workshopId) {
    return QStringLiteral("/workshops/%1/items").arg(ApiPath::segment(workshopId));
}

// How long a loaded catalogue is taken as fresh enough before the next first page loads it again.
constexpr qint64 kCatalogueFreshSeconds = 5 * 60;

CatalogueCache tillCatalogue() {
    return CatalogueCache(StateRegistry::instance().get<OperationJournal>().database());
}

// No answer, or the server failed: the till goes on with what it keeps.
bool unreachable(const ApiResponse& response) {
    return !response.statusCode || *response.statusCode >= 500;
}

std::optional<PaginatedResponse<InventoryItem>> quietPage(const ApiResponse& response) {
    const auto map = response.success ? response.getMap() : std::nullopt;
    if (!map)
        return std::nullopt;
    try {
        return PaginatedResponse<InventoryItem>::fromJson(*map, InventoryItem::fromJson);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

WorkshopService& WorkshopService::instance() {
    static WorkshopService service;
    return service;
}

WorkshopService::WorkshopService() : m_api(ApiClient::instance()) {}

QCoro::Task<QList<Workshop>> WorkshopService::getWorkshops() {
    const ApiResponse response = co_await m_api.get(QStringLiteral("/workshops"));
    const QList<Workshop> workshops = ServiceReply::list<Workshop>(
        response, ErrorMessages::actionFetch(), ErrorMessages::entityWorkshops(), Workshop::fromJson);
    remember(workshops);
    co_return workshops;
}

QCoro::Task<std::optional<Workshop>>
WorkshopService::createWorkshop(QString name, QString currency, double vat, std::optional<Seller> seller,
                                std::optional<std::int64_t> simplifiedInvoiceLimit) {
    nlohmann::ordered_json body{{"name", name.toStdString()}, {"currency", currency.toStdString()}, {"vat", vat}};
    if (seller)
        body["seller"] = seller->toJson();
    if (simplifiedInvoiceLimit)
        body["simplified_invoice_limit"] = *simplifiedInvoiceLimit;
    const ApiResponse response = co_await m_api.post(QStringLiteral("/workshops"), body);
    std::optional<Workshop> created = ServiceReply::object<Workshop>(
        response, ErrorMessages::actionCreate(), ErrorMessages::entityWorkshops(), Workshop::fromJson);
    if (created)
        remember({*created});
    co_return created;
}

QCoro::Task<std::optional<Workshop>> WorkshopService::updateSeller(QString workshopId, Seller seller,
                                                                   std::int64_t simplifiedInvoiceLimit) {
    const nlohmann::ordered_json body{{"seller", seller.toJson()},
                                      {"simplified_invoice_limit", simplifiedInvoiceLimit}};
    const ApiResponse response =
        co_await m_api.patch(QStringLiteral("/workshops/%1").arg(ApiPath::segment(workshopId)), body);
    if (!response.statusCode) {
        AppNotifier::showError(AppLocalizationsResolver::current().sellerUnreachable());
        co_return std::nullopt;
    }
    std::optional<Workshop> updated = ServiceReply::object<Workshop>(
        response, ErrorMessages::actionUpdate(), ErrorMessages::entityWorkshops(), Workshop::fromJson);
    if (updated)
        remember({*updated});
    co_return updated;
}

QCoro::Task<std::optional<Workshop>> WorkshopService::findWorkshop(QString workshopId) {
    const ApiResponse response = co_await m_api.get(QStringLiteral("/workshops"));
    try {
        if (response.success) {
            QList<Workshop> workshops;
            for (const auto& element : response.getList())
                workshops.append(Workshop::fromJson(element));
            remember(workshops);
        }
    } catch (const std::exception&) {
        // An answer it can not read tells nothing new; what was known stays.
    }
    const auto known = m_known.constFind(workshopId);
    co_return known == m_known.cend() ? std::nullopt : std::optional<Workshop>(*known);
}

void WorkshopService::remember(const QList<Workshop>& workshops) {
    for (const Workshop& workshop : workshops)
        m_known.insert(workshop.id, workshop);
}

QCoro::Task<std::optional<WorkshopSummary>> WorkshopService::getWorkshopSummary(QString workshopId) {
    const ApiResponse response =
        co_await m_api.get(QStringLiteral("/workshops/%1/summary").arg(ApiPath::segment(workshopId)));
    co_return ServiceReply::object<WorkshopSummary>(response, ErrorMessages::actionFetch(),
                                                    ErrorMessages::entityItems(), WorkshopSummary::fromJson);
}

QCoro::Task<std::optional<PaginatedResponse<InventoryItem>>>
WorkshopService::getItemsByWorkshop(QString workshopId, std::int64_t page, QString search) {
    QueryParameters query{{QStringLiteral("page"), QString::number(page)}};
    SearchQuery::addTo(query, search);
    const ApiResponse response = co_await m_api.get(itemsPath(workshopId), query);
    if (unreachable(response)) {
        if (std::optional<PaginatedResponse<InventoryItem>> kept =
                tillCatalogue().page(workshopId, page, SearchQuery::text(search))) {
            if (page == 1)
                AppNotifier::showInfo(AppLocalizationsResolver::current().sellingCatalogueKept());
            co_return kept;
        }
    }
    std::optional<PaginatedResponse<InventoryItem>> answered = ServiceReply::page<InventoryItem>(
        response, ErrorMessages::actionFetch(), ErrorMessages::entityItems(), InventoryItem::fromJson);
    if (answered) {
        tillCatalogue().keep(workshopId, answered->data);
        if (page == 1)
            startRefreshIfDue(workshopId);
    }
    co_return answered;
}

void WorkshopService::startRefreshIfDue(const QString& workshopId) {
    const QDateTime last = m_refreshedAt.value(workshopId);
    if (m_refreshing.contains(workshopId) ||
        (last.isValid() && last.secsTo(QDateTime::currentDateTimeUtc()) < kCatalogueFreshSeconds))
        return;
    refreshCatalogue(workshopId);
}

QCoro::Task<bool> WorkshopService::refreshCatalogue(QString workshopId) {
    if (m_refreshing.contains(workshopId))
        co_return false;
    m_refreshing.insert(workshopId);
    QList<InventoryItem> all;
    bool complete = false;
    std::int64_t page = 1;
    while (true) {
        const QueryParameters query{{QStringLiteral("page"), QString::number(page)}};
        const ApiResponse response = co_await m_api.get(itemsPath(workshopId), query);
        const std::optional<PaginatedResponse<InventoryItem>> answered = quietPage(response);
        if (!answered)
            break;
        all.append(answered->data);
        if (!answered->pagination.nextPage || *answered->pagination.nextPage <= page) {
            complete = true;
            break;
        }
        page = *answered->pagination.nextPage;
    }
    m_refreshing.remove(workshopId);
    if (complete && tillCatalogue().replace(workshopId, all))
        m_refreshedAt.insert(workshopId, QDateTime::currentDateTimeUtc());
    co_return complete;
}

QCoro::Task<QList<ItemCodeIssue>> WorkshopService::getCodeIssues(QString workshopId) {
    const ApiResponse response =
        co_await m_api.get(QStringLiteral("/workshops/%1/code-issues").arg(ApiPath::segment(workshopId)));
    QList<ItemCodeIssue> issues;
    if (!response.success)
        co_return issues;
    try {
        for (const auto& element : response.getList())
            issues.append(ItemCodeIssue::fromJson(element));
    } catch (const std::exception&) {
        issues.clear();
    }
    co_return issues;
}

QCoro::Task<ItemLookup> WorkshopService::getItemByUPCInWorkshop(QString workshopId, QString upc) {
    const QueryParameters query{{QStringLiteral("upc"), upc}};
    const ApiResponse response = co_await m_api.get(itemsPath(workshopId), query);
    if (unreachable(response)) {
        if (std::optional<InventoryItem> kept = tillCatalogue().findByUpc(workshopId, upc))
            co_return ItemLookup::foundKept(std::move(*kept));
    }
    co_return ItemLookup::fromResponse(response);
}
