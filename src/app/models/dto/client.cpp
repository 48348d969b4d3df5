#include "models/dto/client.h"

#include "models/dto/json_fields.h"

namespace {

nlohmann::ordered_json orNull(const std::optional<QString>& value) {
    return value ? nlohmann::ordered_json(value->toStdString()) : nlohmann::ordered_json(nullptr);
}

} // namespace

Client Client::fromJson(const nlohmann::json& map) {
    using F = JsonFields;
    F::requireObject(map, "client");
    return {F::tolerantString(map, "id"),           F::requiredString(map, "name"),
            F::optionalString(map, "email"),        F::optionalString(map, "phone"),
            F::requiredString(map, "workshop_id"),  F::optionalString(map, "payment_method"),
            F::tolerantString(map, "tin"),          F::optionalString(map, "bin"),
            F::optionalString(map, "street_line1"), F::optionalString(map, "street_line2"),
            F::optionalString(map, "city"),         F::optionalString(map, "state"),
            F::optionalString(map, "country_code"), F::optionalString(map, "postal_code")};
}

nlohmann::ordered_json Client::toJson() const {
    return {{"id", id.toStdString()},
            {"name", name.toStdString()},
            {"workshop_id", workshopId.toStdString()},
            {"email", orNull(email)},
            {"phone", orNull(phone)},
            {"payment_method", orNull(paymentMethod)},
            {"tin", tin.toStdString()},
            {"bin", orNull(bin)},
            {"street_line1", orNull(streetLine1)},
            {"street_line2", orNull(streetLine2)},
            {"city", orNull(city)},
            {"state", orNull(state)},
            {"country_code", orNull(countryCode)},
            {"postal_code", orNull(postalCode)}};
}
