#pragma once
// One invoice of a sale: "FINAL", or "PRELIMINAR" for a preliminary one (a delivery slip).

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

struct InvoiceInfo {
    QString id;
    std::optional<QString> status;

    // Also checks "type" (a string) and "created_at" (an ISO 8601 text or null), which are not kept.
    static InvoiceInfo fromJson(const nlohmann::json& map);

    friend bool operator==(const InvoiceInfo&, const InvoiceInfo&) = default;
};
