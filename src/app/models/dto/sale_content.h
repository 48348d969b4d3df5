#pragma once
// What a sale the user confirms is made of: workshop, client, lines with their quantities, payment method, status
// and notes, exactly as it goes to the backend.

#include "models/dto/selected_inventory_item.h"

#include <QList>
#include <QString>

#include <optional>

struct SaleContent {
    QString workshopId;
    std::optional<QString> clientId;
    std::optional<QString> paymentMethod;
    QString status;
    std::optional<QString> notes;
    QList<SelectedInventoryItem> lines;

    friend bool operator==(const SaleContent&, const SaleContent&) = default;
};
