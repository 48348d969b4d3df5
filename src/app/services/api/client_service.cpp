#include "services/api/client_service.h"

#include "l10n/app_localizations_resolver.h"
#include "models/dto/json_fields.h"
#include "services/api/journal_write.h"
#include "services/api/search_query.h"
#include "services/api/service_reply.h"
#include "services/clients/api_client.h"
#include "services/journal/operation_journal.h"
#include "state/state_registry.h"

namespace {

const QString kClientsKind = QStringLiteral("clients");

// The clients of one batch as written into the journal, each under its placeholder.
QList<Client> clientsOf(const JournalEntry& batch) {
    const nlohmann::json body = nlohmann::json::parse(batch.intent.body.toStdString(), nullptr, false);
    QList<Client> clients;
    if (!body.is_array())
        return clients;
    for (std::size_t position = 0; position < body.size(); ++position) {
        try {
            Client client = Client::fromJson(body.at(position));
            client.id = JournalEntry::placeholderFor(batch.id, static_cast<qsizetype>(position));
            clients.append(std::move(client));
        } catch (const std::exception&) {
            // The till wrote every one of them; one it can not read again is not offered.
        }
    }
    return clients;
}

} // namespace

ClientService& ClientService::instance() {
    static ClientService service;
    return service;
}

ClientService::ClientService() : m_api(ApiClient::instance()) {}

QCoro::Task<std::optional<PaginatedResponse<Client>>>
ClientService::getClientsByWorkshop(QString workshopId, std::int64_t page, QString search) {
    QueryParameters query{{QStringLiteral("workshop_id"), workshopId}, {QStringLiteral("page"), QString::number(page)}};
    SearchQuery::addTo(query, search);
    const ApiResponse response = co_await m_api.get(QStringLiteral("/clients"), query);
    co_return ServiceReply::page<Client>(response, ErrorMessages::actionFetch(), ErrorMessages::entityClients(),
                                         Client::fromJson);
}

QCoro::Task<DecisionReport> ClientService::addClients(QList<Client> clients) {
    nlohmann::ordered_json body = nlohmann::ordered_json::array();
    for (const Client& client : clients)
        body.push_back(client.toJson());
    const QString summary = AppLocalizationsResolver::current().journalSummaryClients(clients.size());
    const std::optional<QString> id =
        JournalWrite::record(kClientsKind, "POST", QStringLiteral("/clients"), body, summary);
    QCoro::Task<DecisionReport> answers = JournalDecision::firstAnswers({id});
    co_return co_await std::move(answers);
}

QList<Client> ClientService::waitingClients(const QString& workshopId) const {
    QList<Client> waiting;
    for (const JournalEntry& entry : StateRegistry::instance().get<OperationJournal>().entries()) {
        if (entry.intent.kind != kClientsKind || entry.state != JournalState::pending)
            continue;
        for (const Client& client : clientsOf(entry))
            if (client.workshopId == workshopId)
                waiting.append(client);
    }
    return waiting;
}

QCoro::Task<std::optional<ClientZipLookupResult>> ClientService::lookupPostalCode(QString postalCode,
                                                                                  QString workshopId) {
    try {
        const QueryParameters query{{QStringLiteral("workshop_id"), workshopId},
                                    {QStringLiteral("postal_code"), postalCode}};
        const ApiResponse response = co_await m_api.get(QStringLiteral("/clients/catalogs/zip-lookup"), query);
        const auto map = response.success ? response.getMap() : std::nullopt;
        const nlohmann::json* data = map ? JsonFields::find(*map, "data") : nullptr;
        if (!data || !data->is_object())
            co_return std::nullopt;
        const auto found = ClientZipLookupResult::fromJson(*data);
        if (found.state.isEmpty() && found.region.isEmpty() && found.city.isEmpty())
            co_return std::nullopt;
        co_return found;
    } catch (const std::exception&) {
        // The form works without the lookup; nothing to tell.
    }
    co_return std::nullopt;
}

QCoro::Task<QList<ClientCatalogOption>> ClientService::getStateOptions(QString workshopId) {
    return getCatalog(QStringLiteral("/clients/catalogs/states"), std::move(workshopId));
}

QCoro::Task<QList<ClientCatalogOption>> ClientService::getPaymentMethodOptions(QString workshopId) {
    return getCatalog(QStringLiteral("/clients/catalogs/payment-methods"), std::move(workshopId));
}

QCoro::Task<QList<ClientCatalogOption>> ClientService::getCatalog(QString path, QString workshopId) {
    try {
        const QueryParameters query{{QStringLiteral("workshop_id"), workshopId}};
        const ApiResponse response = co_await m_api.get(path, query);
        const auto map = response.success ? response.getMap() : std::nullopt;
        const nlohmann::json* data = map ? JsonFields::find(*map, "data") : nullptr;
        if (!data || !data->is_array())
            co_return {};
        QList<ClientCatalogOption> options;
        for (const auto& element : *data) {
            if (element.is_object())
                options.append(ClientCatalogOption::fromJson(element));
        }
        co_return options;
    } catch (const std::exception&) {
        // One unreadable option empties the list; the form offers free text instead.
    }
    co_return {};
}
