#pragma once
// One item of one inventory, or an entry of a batch being booked in (then `id` is empty until the backend stores
// it, and `quantity` counts the units of the batch).

#include "models/dto/json_number.h"

#include <QString>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

struct InventoryItem {
    QString id;
    QString inventoryId;
    QString upc;
    QString name;
    std::int64_t quantity = 0;
    JsonNumber priceBuy;
    JsonNumber priceSell;
    // Sales made while the till was offline took the stock below zero: a count or a booking is due.
    bool stockReview = false;

    // Every key is tolerant; an object without any key is not an item and fails with the "invalid JSON" text.
    static InventoryItem fromJson(const nlohmann::json& map);
    // The six keys the backend stores, in its order; never "id".
    nlohmann::ordered_json toJson() const;
    InventoryItem copyWith(std::int64_t newQuantity, const std::optional<QString>& newUpc = std::nullopt) const;

    friend bool operator==(const InventoryItem&, const InventoryItem&) = default;
};
