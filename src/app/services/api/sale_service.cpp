#include "services/api/sale_service.h"

#include "models/dto/json_fields.h"
#include "services/api/api_path.h"
#include "services/api/search_query.h"
#include "services/api/service_failure.h"
#include "services/api/service_reply.h"
#include "services/clients/api_client.h"
#include "services/journal/catalogue_cache.h"
#include "services/journal/operation_journal.h"
#include "state/state_registry.h"
#include "utils/helpers/app_notifier.h"

namespace {

const QString salesPath = QStringLiteral("/sales");

QString salePath(const QString& saleId) {
    return salesPath + u'/' + ApiPath::segment(saleId);
}

QString invoicePath(const QString& saleId) {
    return QStringLiteral("/invoices/") + ApiPath::segment(saleId);
}

// Year in plain decimal, month and day with two digits: the calendar day as given, no zone involved.
QString dayText(const QDate& date) {
    return QStringLiteral("%1-%2-%3")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

nlohmann::ordered_json orNull(const std::optional<QString>& value) {
    return value ? nlohmann::ordered_json(value->toStdString()) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json saleLine(const SelectedInventoryItem& line) {
    return {{"item_id", line.item.id.toStdString()},
            {"price", line.item.priceSell.toJson()},
            {"discount", 0.0},
            {"quantity", line.quantity}};
}

nlohmann::ordered_json saleBody(const SaleContent& content) {
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (const SelectedInventoryItem& line : content.lines)
        lines.push_back(saleLine(line));
    return {{"client_id", orNull(content.clientId)},  {"workshop_id", content.workshopId.toStdString()},
            {"status", content.status.toStdString()}, {"payment_method", orNull(content.paymentMethod)},
            {"notes", orNull(content.notes)},         {"sale_items", lines}};
}

// A client entered while the backend could not be reached is named by a placeholder: the sale waits for its batch.
std::optional<QString> clientBatchOf(const SaleContent& content) {
    return content.clientId ? JournalEntry::placeholderEntry(*content.clientId) : std::nullopt;
}

} // namespace

SaleService& SaleService::instance() {
    static SaleService service;
    return service;
}

SaleService::SaleService() : m_api(ApiClient::instance()) {}

QCoro::Task<std::optional<SalesListResponse>>
SaleService::getSalesList(QString workshopId, std::int64_t page, std::optional<QDate> startDate,
                          std::optional<QDate> endDate, std::optional<QString> status,
                          std::optional<QString> excludedStatus, QString search) {
    try {
        QueryParameters query{{QStringLiteral("workshop_id"), workshopId},
                              {QStringLiteral("page"), QString::number(page)}};
        if (startDate)
            query.append({QStringLiteral("date_from"), dayText(*startDate)});
        if (endDate)
            query.append({QStringLiteral("date_to"), dayText(*endDate)});
        if (status && !status->isEmpty())
            query.append({QStringLiteral("status"), *status});
        if (excludedStatus && !excludedStatus->isEmpty())
            query.append({QStringLiteral("status_not"), *excludedStatus});
        SearchQuery::addTo(query, search);
        const ApiResponse response = co_await m_api.get(salesPath, query);
        const auto map = response.success ? response.getMap() : std::nullopt;
        if (map)
            co_return SalesListResponse::fromJson(*map);
        AppNotifier::showApiFailure(response, ErrorMessages::actionFetch(), ErrorMessages::entitySales());
    } catch (const std::exception& error) {
        ServiceFailure::showError(ErrorMessages::actionFetch(), ErrorMessages::entitySales(), error);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<SaleDetails>> SaleService::getSaleDetails(QString saleId) {
    try {
        const ApiResponse response = co_await m_api.get(salePath(saleId));
        const auto map = response.success ? response.getMap() : std::nullopt;
        if (map)
            co_return SaleDetails::fromJson(*map);
        AppNotifier::showApiFailure(response, ErrorMessages::actionFetch(), ErrorMessages::entitySale());
    } catch (const std::exception& error) {
        ServiceFailure::showError(ErrorMessages::actionFetch(), ErrorMessages::entitySale(), error);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>>
SaleService::createSaleFromItems(QString workshopId, std::optional<QString> clientId,
                                 std::optional<QString> paymentMethod, QString status, std::optional<QString> notes,
                                 QList<SelectedInventoryItem> items, QString idempotencyKey) {
    try {
        const nlohmann::ordered_json body =
            saleBody({workshopId, clientId, paymentMethod, status, notes, std::move(items)});
        HttpHeaders headers;
        if (!idempotencyKey.isEmpty())
            headers.append({"Idempotency-Key", idempotencyKey.toUtf8()});
        const ApiResponse response = co_await m_api.post(salesPath, body, {}, headers);
        const auto map = response.success ? response.getMap() : std::nullopt;
        const auto id = map ? JsonFields::optionalString(*map, "id") : std::nullopt;
        if (id)
            co_return id;
        AppNotifier::showApiFailure(response, ErrorMessages::actionCreate(), ErrorMessages::entitySale());
    } catch (const std::exception& error) {
        ServiceFailure::showError(ErrorMessages::actionCreate(), ErrorMessages::entitySale(), error);
    }
    co_return std::nullopt;
}

std::optional<QString> SaleService::recordSale(const SaleContent& content, const QString& summary) {
    const JournalIntent intent{
        QStringLiteral("sale"), "POST", salesPath, QByteArray::fromStdString(saleBody(content).dump()), summary,
        clientBatchOf(content)};
    OperationJournal& journal = StateRegistry::instance().get<OperationJournal>();
    std::optional<QString> id = journal.record(intent);
    if (id)
        CatalogueCache(journal.database()).takeFromStock(content.workshopId, content.lines);
    return id;
}

QCoro::Task<bool> SaleService::updateSaleNotes(std::optional<QString> notes, QString saleId) {
    const nlohmann::ordered_json body{{"notes", orNull(notes)}};
    const ApiResponse response = co_await m_api.patch(salePath(saleId), body);
    co_return ServiceReply::done(response, ErrorMessages::actionUpdate(), ErrorMessages::entitySale());
}

QCoro::Task<bool> SaleService::createInvoice(QString saleId) {
    const QueryParameters query{{QStringLiteral("invoiceType"), QStringLiteral("STANDARD")}};
    const ApiResponse response = co_await m_api.post(invoicePath(saleId), std::nullopt, query);
    co_return ServiceReply::done(response, ErrorMessages::actionCreate(), ErrorMessages::entityInvoice());
}

QCoro::Task<bool> SaleService::updateInvoiceStatus(QString saleId, QString status) {
    const nlohmann::ordered_json body{{"status", status.toStdString()}};
    const ApiResponse response = co_await m_api.patch(invoicePath(saleId), body);
    co_return ServiceReply::done(response, ErrorMessages::actionUpdate(), ErrorMessages::entityInvoice());
}
