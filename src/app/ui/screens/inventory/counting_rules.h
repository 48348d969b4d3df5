#pragma once
// What the counting screen decides, without widgets: entries are the same when their ids are, an arriving count
// replaces the one held, a code the inventory holds counts as that item, and any other code is an entry of its own
// named by the code.

#include "models/dto/inventory_item.h"

#include <QString>

#include <cstdint>
#include <optional>

class CountingRules final {
public:
    CountingRules() = delete;

    static QString entryKey(const InventoryItem& entry) { return entry.id; }
    // The existing entry with the arriving quantity; its other fields stay.
    static InventoryItem merge(const InventoryItem& existing, const InventoryItem& arriving);
    // A stored item counted `quantity` times.
    static InventoryItem entryFromStored(const InventoryItem& stored, std::int64_t quantity);
    // A code the inventory does not hold: id, UPC and name are the code, prices 0.
    static InventoryItem newCodeEntry(const QString& code, const QString& inventoryId, std::int64_t quantity);

    // The counting form looks the typed UPC up unless it edits an entry that has an id.
    static bool formNeedsLookup(const std::optional<InventoryItem>& edited);
    // The edited entry with the typed UPC and quantity; else the stored item found, else a new-code entry.
    static InventoryItem formResult(const InventoryItem& entered, const std::optional<InventoryItem>& edited,
                                    const std::optional<InventoryItem>& stored);
};
