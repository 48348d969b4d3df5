#pragma once
// The route names of the Sales section below its root "/sales".

#include <QString>

struct SalesRouteNames {
    static inline const QString view = QStringLiteral("/sales/view");
    static inline const QString details = QStringLiteral("/sales/view/details");
    static inline const QString detailsPdf = QStringLiteral("/sales/view/details/pdf");
    static inline const QString seller = QStringLiteral("/sales/view/details/seller");
};
