#pragma once
// The routes of the Settings section: the settings screen, workshop selection and creation, the workshop's tax
// details, the language, and the operations waiting on this till.

#include "navigation/route_table.h"

class SettingsRoutes final {
public:
    SettingsRoutes() = delete;

    static RouteTable table();
};
