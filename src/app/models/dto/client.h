#pragma once
// A customer of a workshop with contact, address and billing data. A client made in the client form and not stored
// yet carries an id of "temp-" followed by digits.

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

struct Client {
    QString id;
    QString name;
    std::optional<QString> email;
    std::optional<QString> phone;
    QString workshopId;
    std::optional<QString> paymentMethod;
    QString tin;
    std::optional<QString> bin;
    std::optional<QString> streetLine1;
    std::optional<QString> streetLine2;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> countryCode;
    std::optional<QString> postalCode;

    static Client fromJson(const nlohmann::json& map);
    // All fourteen keys; absent values as null, the id as held.
    nlohmann::ordered_json toJson() const;

    friend bool operator==(const Client&, const Client&) = default;
};
