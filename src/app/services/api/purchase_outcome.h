#pragma once
// What booking a purchase batch achieved: the entries the backend confirmed (created or raised) and those it did
// not. Booking the unbooked entries again counts nothing twice, so a screen keeps exactly those for a retry.

#include "models/dto/inventory_item.h"

#include <QList>

struct PurchaseOutcome {
    QList<InventoryItem> booked;
    QList<InventoryItem> unbooked;

    bool success() const { return unbooked.isEmpty(); }

    friend bool operator==(const PurchaseOutcome&, const PurchaseOutcome&) = default;
};
