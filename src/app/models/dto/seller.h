#pragma once
// The legal identity a workshop issues its invoices under: legal name, Spanish tax id (NIF) and registered address,
// with phone and e-mail optional. The backend answers every key, null where nothing was given.

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

struct Seller {
    std::optional<QString> legalName;
    std::optional<QString> taxId;
    std::optional<QString> street;
    std::optional<QString> postalCode;
    std::optional<QString> town;
    std::optional<QString> province;
    std::optional<QString> phone;
    std::optional<QString> email;

    // Missing keys read as not given.
    static Seller fromJson(const nlohmann::json& map);
    // The six required keys as held (trimmed by the backend), phone and e-mail as null when not given.
    nlohmann::ordered_json toJson() const;

    friend bool operator==(const Seller&, const Seller&) = default;
};
