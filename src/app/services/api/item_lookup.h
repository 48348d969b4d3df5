#pragma once
// The answer to looking an item up by its code: the item, a definite "no such item" (404, or an empty answer), or a
// failure (no connection, a server error, an unreadable item) after which the item may well exist.

#include "models/dto/inventory_item.h"

#include <optional>

struct ApiResponse;

struct ItemLookup {
    enum class Outcome { found, notFound, failed };

    Outcome outcome = Outcome::failed;
    // Set when found.
    std::optional<InventoryItem> item;
    // Answered by the till's kept catalogue without the server: its stock may be old.
    bool kept = false;

    static ItemLookup found(InventoryItem item) { return {Outcome::found, std::move(item)}; }
    static ItemLookup foundKept(InventoryItem item) { return {Outcome::found, std::move(item), true}; }
    static ItemLookup notFound() { return {Outcome::notFound, std::nullopt}; }
    static ItemLookup failed() { return {Outcome::failed, std::nullopt}; }
    // What the answer to a "?upc=" request says.
    static ItemLookup fromResponse(const ApiResponse& response);

    bool isFound() const { return outcome == Outcome::found; }
    bool isFailed() const { return outcome == Outcome::failed; }

    friend bool operator==(const ItemLookup&, const ItemLookup&) = default;
};
