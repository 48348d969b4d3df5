#pragma once
// One difference between the stock the backend holds and a count: a counted item it does not hold, a held item
// that was not counted, or an item counted at another quantity.

#include "models/dto/inventory_item.h"

#include <optional>

enum class DifferenceType { newItem, missing, quantityDiff };

struct InventoryDifference {
    // The item as the backend holds it; none for a new item.
    std::optional<InventoryItem> stored;
    // The counted entry; none for a missing item.
    std::optional<InventoryItem> reviewed;
    DifferenceType type = DifferenceType::newItem;

    friend bool operator==(const InventoryDifference&, const InventoryDifference&) = default;
};
