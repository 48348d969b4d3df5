#pragma once
// What would stop the backend from issuing a paid sale's invoice, known before the sale is sent: a workshop whose
// seller identity is incomplete, or a total above the workshop's simplified invoice limit without a client with a
// tax id. What the till does not know (an older backend's workshop, one that could not be loaded) stops nothing:
// the backend stays the judge.

#include "models/dto/json_number.h"
#include "models/dto/workshop.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class AppLocalizations;

struct InvoiceObstacle {
    enum class Kind { sellerIncomplete, overSimplifiedLimit };

    Kind kind = Kind::sellerIncomplete;
    // The backend's keys of the seller fields still missing.
    QStringList missing;
    // In whole euros.
    std::int64_t limit = 0;

    friend bool operator==(const InvoiceObstacle&, const InvoiceObstacle&) = default;
};

class InvoiceReadiness final {
public:
    InvoiceReadiness() = delete;

    // `total` includes VAT, as the sale's lines are priced.
    static std::optional<InvoiceObstacle> check(const std::optional<Workshop>& workshop,
                                                const std::optional<QString>& clientTaxId, const JsonNumber& total);
    // What the cashier reads: the missing fields by their labels, or the limit as money.
    static QString text(const InvoiceObstacle& obstacle, const AppLocalizations& texts);
    // The label of the button that removes the obstacle.
    static QString actionLabel(const InvoiceObstacle& obstacle, const AppLocalizations& texts);
};
