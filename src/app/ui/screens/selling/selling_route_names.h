#pragma once
// The route names of the Selling section that its screens push.

#include <QString>

class SellingRouteNames final {
public:
    SellingRouteNames() = delete;

    static inline const QString start = QStringLiteral("/selling");
    static inline const QString clientSelect = QStringLiteral("/selling/client/select");
    // Another client for the sale at payment, handed back to it.
    static inline const QString clientChange = QStringLiteral("/selling/client/change");
    static inline const QString seller = QStringLiteral("/selling/seller");
    static inline const QString view = QStringLiteral("/selling/view");
    static inline const QString payment = QStringLiteral("/selling/payment");
    static inline const QString success = QStringLiteral("/selling/success");
    static inline const QString invoice = QStringLiteral("/selling/invoice");
};
