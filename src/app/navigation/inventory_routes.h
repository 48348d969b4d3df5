#pragma once
// The routes of the Inventory section: its first screen and the screens for stock.

#include "navigation/route_table.h"

class InventoryRoutes final {
public:
    InventoryRoutes() = delete;

    static RouteTable table();
};
