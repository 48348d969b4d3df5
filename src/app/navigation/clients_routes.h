#pragma once
// The routes of the Clients section: its first screen and the client screens.

#include "navigation/route_table.h"

class ClientsRoutes final {
public:
    ClientsRoutes() = delete;

    static RouteTable table();
};
