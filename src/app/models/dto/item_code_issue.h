#pragma once
// An item whose stored code the backend found wanting when it first read codes by GS1's rules: the same product as an
// older item's code (the older one keeps the code), or a code whose check digit is wrong. Nothing was merged or
// changed; the shop sorts them out.

#include "models/dto/inventory_item.h"

#include <nlohmann/json.hpp>

#include <optional>

struct ItemCodeIssue {
    enum class Problem { sameCode, checkDigit };

    InventoryItem item;
    Problem problem = Problem::sameCode;
    // For sameCode: the item that kept the code.
    std::optional<InventoryItem> sameCodeAs;

    // "problem" is "same_code" or "check_digit"; another value is an error.
    static ItemCodeIssue fromJson(const nlohmann::json& map);

    friend bool operator==(const ItemCodeIssue&, const ItemCodeIssue&) = default;
};
