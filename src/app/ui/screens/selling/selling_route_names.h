#pragma once
// The route names of the Selling section that its screens push.

#include <QString>

class SellingRouteNames final {
public:
    SellingRouteNames() = delete;

    static inline const QString start = QStringLiteral("/selling");
    static inline const QString clientSelect = QStringLiteral("/selling/client/select");
    static inline const QString view = QStringLiteral("/selling/view");
    static inline const QString payment = QStringLiteral("/selling/payment");
    static inline const QString success = QStringLiteral("/selling/success");
    static inline const QString invoice = QStringLiteral("/selling/invoice");
};
