#pragma once
// The client endpoints: a workshop's clients, adding a batch, and the catalogs that feed the client form. Listing
// reports failures to the user; adding a batch goes through the till's journal and gives its report, which the
// screen that asked shows, and the batch's clients may be sold to while it waits there; the catalog lookups stay
// silent and give nothing, as the form works without them.

#include "models/dto/client.h"
#include "models/dto/client_catalog_option.h"
#include "models/dto/client_zip_lookup_result.h"
#include "models/dto/paginated_response.h"
#include "services/journal/journal_decision.h"

#include <QList>
#include <QString>

#include <qcorotask.h>

#include <cstdint>
#include <optional>

class ApiClient;

class ClientService final {
public:
    static ClientService& instance();
    ClientService(const ClientService&) = delete;
    ClientService& operator=(const ClientService&) = delete;

    // Pages count from 1; `search` narrows the list to the clients it finds by name, tax id, e-mail or phone
    // (SearchQuery).
    QCoro::Task<std::optional<PaginatedResponse<Client>>> getClientsByWorkshop(QString workshopId, std::int64_t page,
                                                                               QString search = QString());
    // The clients go out with their "temp-" ids.
    QCoro::Task<DecisionReport> addClients(QList<Client> clients);
    // The workshop's clients whose batch waits in the till's journal (refused ones do not), in the order entered.
    // Each carries as its id the placeholder of the id the backend will give it: a sale for one waits for its batch.
    QList<Client> waitingClients(const QString& workshopId) const;
    // None when the backend knows nothing of the code.
    QCoro::Task<std::optional<ClientZipLookupResult>> lookupPostalCode(QString postalCode, QString workshopId);
    QCoro::Task<QList<ClientCatalogOption>> getStateOptions(QString workshopId);
    QCoro::Task<QList<ClientCatalogOption>> getPaymentMethodOptions(QString workshopId);

private:
    ClientService();

    QCoro::Task<QList<ClientCatalogOption>> getCatalog(QString path, QString workshopId);

    ApiClient& m_api;
};
