#pragma once
// Compares a count with the stock the backend holds: first the differences of the counted entries, in counting
// order, then the stored items nobody counted, in stored order. Items are matched by their exact UPC.

#include "ui/screens/inventory/inventory_difference.h"

#include <QList>

class DifferenceCalculator final {
public:
    DifferenceCalculator() = delete;

    static QList<InventoryDifference> calculate(const QList<InventoryItem>& stored,
                                                const QList<InventoryItem>& reviewed);
};
