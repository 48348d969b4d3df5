/*
 * Reads a workshop with its optional invoicing details: the seller, the seller keys still missing
 * and the simplified invoice limit. Writing sends back only its name and currency.
 */
#include "models/dto/workshop.h"

#include "models/dto/json_fields.h"
#include "models/dto/json_read_error.h"

namespace {

std::optional<Seller> sellerOf(const nlohmann::json& map) {
    const nlohmann::json* seller = JsonFields::find(map, "seller");
    // A missing or null seller key gives none; a seller that is present must be an object, or
    // Seller::fromJson raises.
    return seller ? std::optional<Seller>(Seller::fromJson(*seller)) : std::nullopt;
}

QStringList missingOf(const nlohmann::json& map) {
    const nlohmann::json* missing = JsonFields::find(map, "seller_missing");
    if (!missing)
        return {};
    // The list may be missing, but when it is present it must be an array of strings; a single
    // element that is not a string fails the whole workshop.
    if (!missing->is_array())
        throw JsonReadError(QStringLiteral("\"seller_missing\" must be an array"));
    QStringList keys;
    for (const nlohmann::json& key : *missing)
        keys.append(JsonFields::stringValue(key, "seller_missing"));
    return keys;
}

} // namespace

Workshop Workshop::fromJson(const nlohmann::json& map) {
    JsonFields::requireObject(map, "workshop");
    return {JsonFields::requiredString(map, "id"),
            JsonFields::requiredString(map, "name"),
            JsonFields::requiredString(map, "currency"),
            sellerOf(map),
            missingOf(map),
            JsonFields::optionalInteger(map, "simplified_invoice_limit")};
}

nlohmann::ordered_json Workshop::toJson() const {
    return {{"name", name.toStdString()}, {"currency", currency.toStdString()}};
}
