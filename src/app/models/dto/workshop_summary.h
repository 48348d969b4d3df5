#pragma once
// Today's figures of one workshop, as the selling start screen shows them.

#include "models/dto/json_number.h"

#include <cstdint>
#include <nlohmann/json.hpp>

struct WorkshopSummary {
    JsonNumber todaySalesTotal;
    std::int64_t todayTransactions = 0;
    std::int64_t lowStockCount = 0;

    static WorkshopSummary fromJson(const nlohmann::json& map);

    friend bool operator==(const WorkshopSummary&, const WorkshopSummary&) = default;
};
