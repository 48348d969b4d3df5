/*
 * Converts a sale head between its JSON form and Sale. Reading requires the id, workshop, status,
 * total and currency and takes the rest as optional; writing sends the editable keys with absent
 * values as null.
 */
#include "models/dto/sale.h"

#include "models/dto/json_fields.h"

namespace {

// Writes none as an explicit JSON null, so the key is always present.
nlohmann::ordered_json orNull(const std::optional<QString>& value) {
    return value ? nlohmann::ordered_json(value->toStdString()) : nlohmann::ordered_json(nullptr);
}

} // namespace

Sale Sale::fromJson(const nlohmann::json& map) {
    using F = JsonFields;
    F::requireObject(map, "sale");
    // needs_review is read by hand: a missing key, a string, a number or false all read as false
    // instead of raising.
    const nlohmann::json* review = F::find(map, "needs_review");
    return {F::requiredString(map, "id"),
            F::optionalString(map, "client_id"),
            F::requiredString(map, "workshop_id"),
            F::requiredString(map, "status"),
            F::requiredNumber(map, "total_amount"),
            F::requiredString(map, "currency"),
            F::optionalString(map, "payment_method"),
            F::optionalString(map, "notes"),
            review && review->is_boolean() && review->get<bool>()};
}

nlohmann::ordered_json Sale::toJson() const {
    return {{"client_id", orNull(clientId)},
            {"workshop_id", workshopId.toStdString()},
            {"status", status.toStdString()},
            {"total_amount", totalAmount.toJson()},
            {"currency", currency.toStdString()},
            {"payment_method", orNull(paymentMethod)},
            {"notes", orNull(notes)}};
}
