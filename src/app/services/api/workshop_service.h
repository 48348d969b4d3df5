#pragma once
// The workshop endpoints: the user's workshops, creating one, today's summary and the items of all the workshop's
// inventories. Failures are reported to the user and give an empty result; the UPC lookup stays silent and tells a
// failure apart from an unknown code.

#include "models/dto/inventory_item.h"
#include "models/dto/paginated_response.h"
#include "models/dto/workshop.h"
#include "models/dto/workshop_summary.h"
#include "services/api/item_lookup.h"

#include <QList>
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
    QCoro::Task<std::optional<Workshop>> createWorkshop(QString name, QString currency, double vat);
    QCoro::Task<std::optional<WorkshopSummary>> getWorkshopSummary(QString workshopId);
    // Pages count from 1.
    QCoro::Task<std::optional<PaginatedResponse<InventoryItem>>> getItemsByWorkshop(QString workshopId,
                                                                                    std::int64_t page);
    // Not found when no inventory of the workshop holds the code; never tells the user.
    QCoro::Task<ItemLookup> getItemByUPCInWorkshop(QString workshopId, QString upc);

private:
    WorkshopService();

    ApiClient& m_api;
};
