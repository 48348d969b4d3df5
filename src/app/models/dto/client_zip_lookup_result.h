#pragma once
// What the backend knows about a postal code, used to fill in the client form's address.

#include <QString>
#include <nlohmann/json.hpp>

struct ClientZipLookupResult {
    QString state;
    QString region;
    QString city;

    static ClientZipLookupResult fromJson(const nlohmann::json& map);

    friend bool operator==(const ClientZipLookupResult&, const ClientZipLookupResult&) = default;
};
