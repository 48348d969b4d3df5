#pragma once
// The routes of the Selling section: its first screen and every screen a sale goes through.

#include "navigation/route_table.h"

class SellingRoutes final {
public:
    SellingRoutes() = delete;

    static RouteTable table();
};
