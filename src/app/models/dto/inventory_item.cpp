#include "models/dto/inventory_item.h"

#include "models/dto/json_fields.h"
#include "models/dto/json_read_error.h"
#include "utils/constants/error_messages.h"

InventoryItem InventoryItem::fromJson(const nlohmann::json& map) {
    JsonFields::requireObject(map, "item");
    if (map.empty())
        throw JsonReadError(ErrorMessages::errorJson());
    const nlohmann::json* review = JsonFields::find(map, "stock_review");
    return {JsonFields::tolerantString(map, "id"),         JsonFields::tolerantString(map, "inventory_id"),
            JsonFields::tolerantString(map, "upc"),        JsonFields::tolerantString(map, "name"),
            JsonFields::tolerantInteger(map, "quantity"),  JsonFields::tolerantNumber(map, "price_buy"),
            JsonFields::tolerantNumber(map, "price_sell"), review && review->is_boolean() && review->get<bool>()};
}

nlohmann::ordered_json InventoryItem::toJson() const {
    return {{"inventory_id", inventoryId.toStdString()},
            {"name", name.toStdString()},
            {"upc", upc.toStdString()},
            {"quantity", quantity},
            {"price_buy", priceBuy.toJson()},
            {"price_sell", priceSell.toJson()}};
}

InventoryItem InventoryItem::copyWith(std::int64_t newQuantity, const std::optional<QString>& newUpc) const {
    InventoryItem copy = *this;
    copy.quantity = newQuantity;
    if (newUpc)
        copy.upc = *newUpc;
    return copy;
}
