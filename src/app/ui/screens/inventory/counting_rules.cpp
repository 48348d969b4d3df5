#include "ui/screens/inventory/counting_rules.h"

InventoryItem CountingRules::merge(const InventoryItem& existing, const InventoryItem& arriving) {
    return existing.copyWith(arriving.quantity);
}

InventoryItem CountingRules::entryFromStored(const InventoryItem& stored, std::int64_t quantity) {
    return stored.copyWith(quantity);
}

InventoryItem CountingRules::newCodeEntry(const QString& code, const QString& inventoryId, std::int64_t quantity) {
    InventoryItem entry;
    entry.id = code;
    entry.inventoryId = inventoryId;
    entry.upc = code;
    entry.name = code;
    entry.quantity = quantity;
    return entry;
}

bool CountingRules::formNeedsLookup(const std::optional<InventoryItem>& edited) {
    return !edited || edited->id.isEmpty();
}

InventoryItem CountingRules::formResult(const InventoryItem& entered, const std::optional<InventoryItem>& edited,
                                        const std::optional<InventoryItem>& stored) {
    if (!formNeedsLookup(edited))
        return edited->copyWith(entered.quantity, entered.upc);
    if (stored)
        return entryFromStored(*stored, entered.quantity);
    return newCodeEntry(entered.upc, entered.inventoryId, entered.quantity);
}
