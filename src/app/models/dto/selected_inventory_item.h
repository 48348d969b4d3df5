#pragma once
// A line of a sale being built in the selling flow: the catalog item as loaded (its quantity is the stock
// available, its selling price the unit price) and the units sold.

#include "models/dto/inventory_item.h"
#include "models/dto/json_number.h"

#include <cstdint>

struct SelectedInventoryItem {
    InventoryItem item;
    std::int64_t quantity = 1;

    // Unit price times quantity, integral for an integral price; never rounded.
    JsonNumber totalPrice() const { return item.priceSell * quantity; }
    SelectedInventoryItem copyWith(std::int64_t newQuantity) const { return {item, newQuantity}; }
    // Two lines of one sale are the same item when the items' ids are equal.
    bool sameItemAs(const SelectedInventoryItem& other) const { return item.id == other.item.id; }

    friend bool operator==(const SelectedInventoryItem&, const SelectedInventoryItem&) = default;
};
