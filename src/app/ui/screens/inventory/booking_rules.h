#pragma once
// What the booking screen decides, without widgets: when two batch entries are the same item, how an arriving entry
// joins an existing one, which entry a code's lookups give, and what the item form hands back.

#include "models/dto/inventory_item.h"
#include "models/forms/form_values.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

class BookingRules final {
public:
    BookingRules() = delete;

    // Entries are the same item when their UPCs match without surrounding white space.
    static QString entryKey(const InventoryItem& entry);
    // The existing entry with both quantities added; its other fields stay.
    static InventoryItem merge(const InventoryItem& existing, const InventoryItem& arriving);
    // The first entry whose UPC is exactly the scanned code.
    static std::optional<qsizetype> indexOfCode(const QList<InventoryItem>& batch, const QString& code);
    // A found item is of use only with a UPC and a name that are not blank.
    static bool isValidItem(const InventoryItem& item);

    // The entry a code's lookups give, with `quantity` units: the item stored in this inventory, else a copy of the
    // workshop's item as a new one (no id, this inventory); none when neither is usable (the form opens).
    static std::optional<InventoryItem> entryFromLookups(const QString& inventoryId,
                                                         const std::optional<InventoryItem>& stored,
                                                         const std::optional<InventoryItem>& inWorkshop,
                                                         std::int64_t quantity);

    // The quantity each entry of `batch` keeps once `booked` is stored: booked units come off the first entry of the
    // same item; 0 means the entry is wholly booked. Codes read while the booking ran are kept.
    static QList<std::int64_t> quantitiesAfterBooking(const QList<InventoryItem>& batch,
                                                      const QList<InventoryItem>& booked);

    // What the item form typed, as an item of the inventory.
    static InventoryItem enteredItem(const FormValues& values, const QString& inventoryId);
    // The form looks the typed UPC up unless it edits an entry that is already stored.
    static bool formNeedsLookup(const std::optional<InventoryItem>& edited);
    // The stored item with the typed quantity when the lookup found one; else what was typed, keeping the edited
    // entry's id (none when adding).
    static InventoryItem formResult(const InventoryItem& entered, const std::optional<InventoryItem>& edited,
                                    const std::optional<InventoryItem>& stored);
};
