#pragma once
// What the client form offers for addresses and payment: Spain's provinces, the autonomous community of each, the
// province of a postal code (its first two digits are the province's number), and the payment methods.

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

class SpainCatalog final {
public:
    struct PostalArea {
        QString province;
        QString community;
    };

    // Province names in Spanish alphabetical order.
    static QStringList provinces();
    // None unless the text is five digits whose first two number a province (01 to 52).
    static std::optional<PostalArea> lookup(const QString& postalCode);
    // (code, English label) for each payment method code.
    static std::vector<std::pair<QString, QString>> paymentMethods();
};
