#pragma once
// A stored sale with its lines, invoices, date and client name, read from whichever of the backend's shapes the
// details body comes in. Only the first invoice counts for the invoice getters.

#include "models/dto/invoice_info.h"
#include "models/dto/sale.h"
#include "models/dto/sale_item_detail.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

struct SaleDetails {
    Sale sale;
    std::optional<QDateTime> date;
    std::optional<QString> clientName;
    QList<SaleItemDetail> items;
    QList<InvoiceInfo> invoices;

    // The sale at the top level or under "sale"; lines under "items" or "sale_items"; invoices as an array or one
    // object. Lines or invoices of an unexpected kind are dropped with a warning on standard output; a failed read
    // writes its diagnostics there too and raises the error again.
    static SaleDetails fromJson(const nlohmann::json& body);

    std::optional<InvoiceInfo> invoice() const;
    bool hasPreliminaryInvoice() const;
    bool isInvoiced() const;

    friend bool operator==(const SaleDetails&, const SaleDetails&) = default;
};
