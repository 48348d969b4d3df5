#pragma once
// One invoice of a sale: "FINAL", or "PRELIMINAR" for a preliminary one (a delivery slip), with the kind, number and
// billing record state of its latest issue.

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

struct InvoiceInfo {
    QString id;
    std::optional<QString> status;
    std::optional<QString> kind;         // "F1" full, "F2" simplified; none until first made final
    std::optional<QString> seriesNumber; // as printed: F2026-000001, T2026-000001, or an older 2024-0007
    std::optional<QString> recordState;  // "ISSUED", or "CANCELLED" once turned back; none before the first issue

    // Also checks "type" (a string) and "created_at" (an ISO 8601 text or null), which are not kept.
    static InvoiceInfo fromJson(const nlohmann::json& map);

    friend bool operator==(const InvoiceInfo&, const InvoiceInfo&) = default;
};
