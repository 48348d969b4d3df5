#pragma once
// One line of a stored sale as the sale details show it.

#include "models/dto/json_number.h"

#include <QString>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

struct SaleItemDetail {
    QString itemName;
    std::optional<QString> itemUpc;
    std::int64_t quantity = 0;
    JsonNumber price;
    JsonNumber subtotal;
    // The catalogue's price when it was sold (none for older lines), and whether the till charged another.
    std::optional<JsonNumber> catalogPrice;
    bool priceOverridden = false;

    // Name and UPC may come from the line or from its nested "item" object; a missing subtotal is
    // price × quantity − discount.
    static SaleItemDetail fromJson(const nlohmann::json& map);

    friend bool operator==(const SaleItemDetail&, const SaleItemDetail&) = default;
};
