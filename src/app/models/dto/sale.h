#pragma once
// The head of a sale: who bought, where, its status, total and payment.

#include "models/dto/json_number.h"

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

struct Sale {
    QString id;
    std::optional<QString> clientId; // none for the spot client
    QString workshopId;
    QString status;
    JsonNumber totalAmount;
    QString currency;
    std::optional<QString> paymentMethod; // none for a sale saved as a slip
    std::optional<QString> notes;
    // Recorded from a till that sold offline and took stock below zero; the stock is to be checked.
    bool needsReview = false;

    static Sale fromJson(const nlohmann::json& map);
    // Seven keys, absent values as null, never "id".
    nlohmann::ordered_json toJson() const;

    friend bool operator==(const Sale&, const Sale&) = default;
};
