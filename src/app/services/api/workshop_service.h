#pragma once
// The workshop endpoints: the user's workshops, creating one, its tax details, today's summary and the items of all
// the workshop's inventories. Workshop writes are plain requests, not journaled: without the backend they fail, and
// the tax details say so in their own words. Failures are reported to the user and give an empty result; the UPC lookup
// stays silent and tells a failure apart from an unknown code. The items are kept in the till's catalogue as they
// arrive, and answered from it while the backend can not be reached.

#include "models/dto/inventory_item.h"
#include "models/dto/item_code_issue.h"
#include "models/dto/paginated_response.h"
#include "models/dto/workshop.h"
#include "models/dto/workshop_summary.h"
#include "services/api/item_lookup.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <qcorotask.h>

#include <cstdint>
#include <optional>

class ApiClient;

class WorkshopService final {
public:
    static WorkshopService& instance();
    WorkshopService(const WorkshopService&) = delete;
    WorkshopService& operator=(const WorkshopService&) = delete;

    QCoro::Task<QList<Workshop>> getWorkshops();
    // The seller identity and the limit are sent only when given: a workshop may start without them.
    QCoro::Task<std::optional<Workshop>>
    createWorkshop(QString name, QString currency, double vat, std::optional<Seller> seller = std::nullopt,
                   std::optional<std::int64_t> simplifiedInvoiceLimit = std::nullopt);
    // Replaces the workshop's seller identity and sets its simplified invoice limit; the workshop as it now is.
    QCoro::Task<std::optional<Workshop>> updateSeller(QString workshopId, Seller seller,
                                                      std::int64_t simplifiedInvoiceLimit);
    // The workshop as the backend holds it, never telling the user: a failed answer gives the one last answered
    // on this run, if any.
    QCoro::Task<std::optional<Workshop>> findWorkshop(QString workshopId);
    QCoro::Task<std::optional<WorkshopSummary>> getWorkshopSummary(QString workshopId);
    // Pages count from 1; `search` narrows the list to the items it finds by name or code (SearchQuery). The first
    // page, when it arrives, starts a refresh of the whole kept catalogue (at most one every few minutes). Without the
    // backend, the kept catalogue's page, or, for a search, the kept items that hold every word of it.
    QCoro::Task<std::optional<PaginatedResponse<InventoryItem>>>
    getItemsByWorkshop(QString workshopId, std::int64_t page, QString search = QString());
    // Loads every page quietly and makes them the kept catalogue of the workshop; false when a page did not arrive
    // (the kept one stays then).
    QCoro::Task<bool> refreshCatalogue(QString workshopId);
    // Not found when no inventory of the workshop holds the code; never tells the user. Without the backend, the
    // kept catalogue answers; a code it does not hold is then a failed lookup, not an unknown one.
    QCoro::Task<ItemLookup> getItemByUPCInWorkshop(QString workshopId, QString upc);
    // The items whose stored codes the shop has to sort out (two items that became one code, a wrong check digit),
    // oldest first. A reminder, never a reason to stop: empty, without a word, when they can not be had.
    QCoro::Task<QList<ItemCodeIssue>> getCodeIssues(QString workshopId);

private:
    WorkshopService();
    void startRefreshIfDue(const QString& workshopId);
    void remember(const QList<Workshop>& workshops);

    ApiClient& m_api;
    QHash<QString, QDateTime> m_refreshedAt;
    QSet<QString> m_refreshing;
    QHash<QString, Workshop> m_known;
};
