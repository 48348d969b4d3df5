/*
 * Reads today's figures tolerantly: a missing or null figure gives the reader's default, but a
 * value of the wrong JSON type still raises.
 */
#include "models/dto/workshop_summary.h"

#include "models/dto/json_fields.h"

WorkshopSummary WorkshopSummary::fromJson(const nlohmann::json& map) {
    JsonFields::requireObject(map, "workshop summary");
    return {JsonFields::tolerantNumber(map, "todaySalesTotal"), JsonFields::tolerantInteger(map, "todayTransactions"),
            JsonFields::tolerantInteger(map, "lowStockCount")};
}
