#pragma once
// Keeps the selected workshop (id, name, currency) and, per workshop, the inventory last selected in it in the
// secure store. Store failures reach the caller; a sequence stops at the failing step.

#include <QString>

#include <qcorotask.h>

#include <optional>

struct StoredWorkshop {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> currency;

    friend bool operator==(const StoredWorkshop&, const StoredWorkshop&) = default;
};

class AccountConfigManager final {
public:
    AccountConfigManager() = delete;

    static QCoro::Task<> storeSelectedWorkshop(QString id, QString name, QString currency);
    static QCoro::Task<StoredWorkshop> getSelectedWorkshop();
    // Leaves every inventory key in place.
    static QCoro::Task<> clearSelectedWorkshop();

    static QCoro::Task<> storeSelectedInventoryId(QString workshopId, QString inventoryId);
    static QCoro::Task<std::optional<QString>> getSelectedInventoryId(QString workshopId);
    static QCoro::Task<> clearSelectedInventoryId(QString workshopId);

    // "selected_inventory_id_" with the workshop id appended unchanged.
    static QString inventoryKeyForWorkshop(const QString& workshopId);
};
