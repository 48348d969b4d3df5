#pragma once
// The routes of the Inventory section: their names and the table that makes each screen from its arguments. The
// section's root, opened for "/" and for any name the table does not list, is the inventory home.

#include "navigation/route_table.h"

#include <QString>

class InventoryRoutes final {
public:
    InventoryRoutes() = delete;

    static inline const QString root = QStringLiteral("/inventory");
    static inline const QString add = QStringLiteral("/inventory/add");
    static inline const QString view = QStringLiteral("/inventory/view");
    static inline const QString formAdd = QStringLiteral("/inventory/form/add");
    static inline const QString formEdit = QStringLiteral("/inventory/form/edit");
    static inline const QString reviewFormAdd = QStringLiteral("/inventory/review/form/add");
    static inline const QString reviewFormEdit = QStringLiteral("/inventory/review/form/edit");
    static inline const QString create = QStringLiteral("/inventory/create");
    static inline const QString review = QStringLiteral("/inventory/review");
    static inline const QString differences = QStringLiteral("/inventory/differences");

    static RouteTable table();
};
