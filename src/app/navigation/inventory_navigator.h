#pragma once
// The navigation stack of the Inventory section and its routes.

#include "navigation/section_navigator.h"

class InventoryNavigator final : public SectionNavigator {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InventoryNavigator)

public:
    explicit InventoryNavigator(NavigatorKey& key, QWidget* parent = nullptr);
};
