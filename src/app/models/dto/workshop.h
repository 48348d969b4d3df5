#pragma once
// A business location of the signed-in user, with the currency its amounts are shown in and what its invoices need:
// the seller identity, the fields of it still missing and the largest total of a simplified invoice. An older
// backend's answer without them reads as unknown: no seller, nothing known to be missing, no known limit.

#include "models/dto/seller.h"

#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

struct Workshop {
    QString id;
    QString name;
    QString currency;
    std::optional<Seller> seller;
    // The backend's keys of the required seller fields not given ("legal_name", "tax_id", ...), in form order.
    QStringList sellerMissing;
    // In whole euros: 400, or 3000 for retail.
    std::optional<std::int64_t> simplifiedInvoiceLimit;

    static Workshop fromJson(const nlohmann::json& map);
    // {"name", "currency"}; the id is the backend's to give.
    nlohmann::ordered_json toJson() const;

    friend bool operator==(const Workshop&, const Workshop&) = default;
};
