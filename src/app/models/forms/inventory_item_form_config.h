#pragma once
// The item form of the booking screen: name, UPC, buy and sell price (with the workshop currency's symbol) and the
// quantity booked in, all required. While a stored item's name and prices are shown (locked), those three fields are
// read-only and greyed out; the UPC and the quantity stay editable.

#include "models/forms/form_config.h"

#include <optional>

class AppLocalizations;

struct InventoryItemFormValues {
    std::optional<QString> buyPrice;
    std::optional<QString> name;
    std::optional<QString> quantity;
    std::optional<QString> sellPrice;
    std::optional<QString> upc;
};

class InventoryItemFormConfig final {
public:
    InventoryItemFormConfig() = delete;

    static FormConfig createConfig(const AppLocalizations& texts, const QString& currencyCode,
                                   const InventoryItemFormValues& initial, bool locked);
};
