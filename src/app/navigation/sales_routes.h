#pragma once
// The routes of the Sales section: its first screen and the screens of past sales.

#include "navigation/route_table.h"

class SalesRoutes final {
public:
    SalesRoutes() = delete;

    static RouteTable table();
};
