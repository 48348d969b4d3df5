#pragma once
// One stock change of a purchase: the stored item and the units to add to it; the backend applies the delta.

#include <QString>

#include <cstdint>

struct QuantityUpdate {
    QString itemId;
    std::int64_t quantityDelta = 0;

    friend bool operator==(const QuantityUpdate&, const QuantityUpdate&) = default;
};
