#pragma once
// The routes of the Clients section: its first screen and the client screens.

#include "navigation/route_table.h"

#include <QString>

class ClientsRoutes final {
public:
    ClientsRoutes() = delete;

    static inline const QString add = QStringLiteral("/clients/add");
    static inline const QString view = QStringLiteral("/clients/view");
    static inline const QString formAdd = QStringLiteral("/clients/form/add");
    static inline const QString formEdit = QStringLiteral("/clients/form/edit");

    static RouteTable table();
};
