/*
 * Reads one line of a sale's details. Name and UPC come from the line itself or from a nested item
 * object, and the subtotal is worked out when the backend leaves it out.
 */
#include "models/dto/sale_item_detail.h"

#include "models/dto/json_fields.h"

#include <initializer_list>
#include <utility>

namespace {

using Json = nlohmann::json;

// The first of the candidate keys that holds a string; each consulted candidate must be a string or null.
std::optional<QString> firstString(std::initializer_list<std::pair<const Json*, const char*>> candidates) {
    for (const auto& [object, key] : candidates) {
        // A missing nested item arrives here as null and is skipped.
        if (!object)
            continue;
        if (const auto value = JsonFields::optionalString(*object, key))
            return value;
    }
    return std::nullopt;
}

} // namespace

SaleItemDetail SaleItemDetail::fromJson(const nlohmann::json& map) {
    JsonFields::requireObject(map, "sale line");
    const Json* nested = JsonFields::find(map, "item");
    // An "item" that is not an object is ignored rather than rejected.
    const Json* item = nested && nested->is_object() ? nested : nullptr;

    SaleItemDetail line;
    // The line's own key wins over the item's keys; when none of the three holds a string, the
    // name is empty.
    line.itemName = firstString({{&map, "item_name"}, {item, "item_name"}, {item, "name"}}).value_or(QString());
    line.itemUpc = firstString({{&map, "item_upc"}, {item, "item_upc"}, {item, "upc"}});
    line.quantity = JsonFields::requiredInteger(map, "quantity");
    line.price = JsonFields::requiredNumber(map, "price");
    const JsonNumber discount = JsonFields::optionalNumber(map, "discount").value_or(JsonNumber());
    // Example: price 12, quantity 3 and no discount give integral 36; price 2.5 gives fractional
    // 7.5. A missing discount is the default integral zero.
    line.subtotal = JsonFields::optionalNumber(map, "subtotal").value_or(line.price * line.quantity - discount);
    line.catalogPrice = JsonFields::optionalNumber(map, "catalog_price");
    const Json* overridden = JsonFields::find(map, "price_overridden");
    // Only a boolean true sets the flag; any other value, or a missing key, reads as false.
    line.priceOverridden = overridden && overridden->is_boolean() && overridden->get<bool>();
    return line;
}
