#pragma once
// The route names of the Clients section's own pages (its root is AppRoutes::clients).

#include <QString>

struct ClientsRoutes {
    static inline const QString add = QStringLiteral("/clients/add");
    static inline const QString view = QStringLiteral("/clients/view");
    static inline const QString formAdd = QStringLiteral("/clients/form/add");
    static inline const QString formEdit = QStringLiteral("/clients/form/edit");
};
