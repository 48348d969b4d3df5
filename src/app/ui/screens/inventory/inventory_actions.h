#pragma once
// The three actions of the inventory home on the current inventory: add items, manage items, review the inventory.
// Each pushes its route on the Inventory section's stack, handed the inventory's name, id and (for adding) the
// workshop.

#include "ui/screens/generic/app_action.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

struct BaseArgs;

class InventoryActions final {
public:
    // (route, arguments) -> pushed on the section's stack.
    using Push = std::function<void(const QString& route, std::shared_ptr<const BaseArgs> args)>;

    InventoryActions() = delete;

    static QList<AppAction> actions(const Push& push, const QString& inventoryName, const QString& inventoryId,
                                    const QString& workshopId);
};
