#include "ui/screens/inventory/booking_rules.h"

#include <algorithm>

QString BookingRules::entryKey(const InventoryItem& entry) {
    return entry.upc.trimmed();
}

InventoryItem BookingRules::merge(const InventoryItem& existing, const InventoryItem& arriving) {
    return existing.copyWith(existing.quantity + arriving.quantity);
}

std::optional<qsizetype> BookingRules::indexOfCode(const QList<InventoryItem>& batch, const QString& code) {
    for (qsizetype i = 0; i < batch.size(); ++i)
        if (batch.at(i).upc == code)
            return i;
    return std::nullopt;
}

bool BookingRules::isValidItem(const InventoryItem& item) {
    return !item.upc.trimmed().isEmpty() && !item.name.trimmed().isEmpty();
}

std::optional<InventoryItem> BookingRules::entryFromLookups(const QString& inventoryId,
                                                            const std::optional<InventoryItem>& stored,
                                                            const std::optional<InventoryItem>& inWorkshop,
                                                            std::int64_t quantity) {
    if (stored && isValidItem(*stored))
        return stored->copyWith(quantity);
    if (inWorkshop && isValidItem(*inWorkshop)) {
        InventoryItem copy = inWorkshop->copyWith(quantity);
        copy.id.clear();
        copy.inventoryId = inventoryId;
        return copy;
    }
    return std::nullopt;
}

QList<std::int64_t> BookingRules::quantitiesAfterBooking(const QList<InventoryItem>& batch,
                                                         const QList<InventoryItem>& booked) {
    QList<std::int64_t> left;
    left.reserve(batch.size());
    for (const InventoryItem& entry : batch)
        left.append(entry.quantity);
    for (const InventoryItem& done : booked) {
        const QString key = entryKey(done);
        for (qsizetype i = 0; i < batch.size(); ++i) {
            if (entryKey(batch.at(i)) == key && left.at(i) > 0) {
                left[i] = std::max<std::int64_t>(0, left.at(i) - done.quantity);
                break;
            }
        }
    }
    return left;
}

InventoryItem BookingRules::enteredItem(const FormValues& values, const QString& inventoryId) {
    nlohmann::json map = nlohmann::json::object();
    for (const QString& name : values.names()) {
        const QVariant value = values.value(name);
        switch (value.typeId()) {
        case QMetaType::LongLong:
            map[name.toStdString()] = value.toLongLong();
            break;
        case QMetaType::Double:
            map[name.toStdString()] = value.toDouble();
            break;
        default:
            map[name.toStdString()] = value.toString().toStdString();
            break;
        }
    }
    map["inventory_id"] = inventoryId.toStdString();
    return InventoryItem::fromJson(map);
}

bool BookingRules::formNeedsLookup(const std::optional<InventoryItem>& edited) {
    return !edited || edited->id.isEmpty();
}

InventoryItem BookingRules::formResult(const InventoryItem& entered, const std::optional<InventoryItem>& edited,
                                       const std::optional<InventoryItem>& stored) {
    if (formNeedsLookup(edited) && stored)
        return stored->copyWith(entered.quantity);
    InventoryItem result = entered;
    result.id = edited ? edited->id : QString();
    return result;
}
