#pragma once
// One row of the sales history.

#include "models/dto/json_number.h"

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

struct SaleListItem {
    QString saleId;
    std::optional<QString> clientName;
    JsonNumber totalAmount;
    QString currency;
    QDateTime date;
    QString status;
    std::optional<QString> invoiceStatus; // none when the sale is not invoiced
    std::optional<QString> invoiceKind;   // "F1" full, "F2" simplified; none until first made final
    std::optional<QString> invoiceNumber; // as printed (F2026-000001); stays after the invoice is turned back

    static SaleListItem fromJson(const nlohmann::json& map);

    friend bool operator==(const SaleListItem&, const SaleListItem&) = default;
};
