#pragma once
// What booking a purchase batch came to: the entries the journal took without a refusal (stored, or kept on this till
// to be sent) and those refused or not recorded, with the journal's report of the whole booking. Booking the unbooked
// entries again counts nothing twice, so a screen keeps exactly those for a retry.

#include "models/dto/inventory_item.h"
#include "services/journal/journal_decision.h"

#include <QList>

struct PurchaseOutcome {
    QList<InventoryItem> booked;
    QList<InventoryItem> unbooked;
    DecisionReport report;

    bool success() const { return unbooked.isEmpty(); }

    friend bool operator==(const PurchaseOutcome&, const PurchaseOutcome&) = default;
};
