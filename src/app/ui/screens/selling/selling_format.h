#pragma once
// How the selling screens put amounts, the client and a sale id into words. Each screen has its own fallback for
// an amount the currency table cannot format.

#include "models/dto/json_number.h"

#include <QString>

#include <optional>

class SellingFormat final {
public:
    SellingFormat() = delete;

    // The currency's symbol and two decimals; otherwise the amount with exactly two decimals.
    static QString moneyOrTwoDecimals(double amount, const std::optional<QString>& currency);
    // The currency's symbol and two decimals; otherwise the number's plain text ("15", "15.5").
    static QString moneyOrPlain(const JsonNumber& amount, const std::optional<QString>& currency);
    // The currency's symbol and two decimals; otherwise "-".
    static QString moneyOrDash(const JsonNumber& amount, const std::optional<QString>& currency);

    // The client's name when it is not blank, else the spot-client text.
    static QString clientLabel(const std::optional<QString>& clientName);
    // The banner's title: the name only for a client with an id and a name that is not blank.
    static QString clientBannerTitle(const std::optional<QString>& clientId, const std::optional<QString>& clientName);
    // The last 8 characters of the id in capitals (the whole id when shorter).
    static QString shortSaleId(const std::optional<QString>& saleId);
};
