/*
 * Converts a workshop's seller identity between JSON and Seller. Every key is read as an optional
 * string; writing trims each value and sends a blank one as null.
 */
#include "models/dto/seller.h"

#include "models/dto/json_fields.h"

namespace {

nlohmann::ordered_json textOrNull(const std::optional<QString>& value) {
    // Example: "  B123  " is sent as "B123", and "   " is sent as null, the same as a value never
    // given.
    if (!value || value->trimmed().isEmpty())
        return nullptr;
    return value->trimmed().toStdString();
}

} // namespace

Seller Seller::fromJson(const nlohmann::json& map) {
    JsonFields::requireObject(map, "seller");
    // The values in the braces follow Seller's member order; a key holding anything other than a
    // string or null raises.
    return {JsonFields::optionalString(map, "legal_name"), JsonFields::optionalString(map, "tax_id"),
            JsonFields::optionalString(map, "street"),     JsonFields::optionalString(map, "postal_code"),
            JsonFields::optionalString(map, "town"),       JsonFields::optionalString(map, "province"),
            JsonFields::optionalString(map, "phone"),      JsonFields::optionalString(map, "email")};
}

nlohmann::ordered_json Seller::toJson() const {
    return {{"legal_name", textOrNull(legalName)},
            {"tax_id", textOrNull(taxId)},
            {"street", textOrNull(street)},
            {"postal_code", textOrNull(postalCode)},
            {"town", textOrNull(town)},
            {"province", textOrNull(province)},
            {"phone", textOrNull(phone)},
            {"email", textOrNull(email)}};
}
