#pragma once
// One entry of a client catalog (states, payment methods): the code to store and the text to show.

#include <QString>
#include <nlohmann/json.hpp>

struct ClientCatalogOption {
    QString value;
    QString label;

    static ClientCatalogOption fromJson(const nlohmann::json& map);

    friend bool operator==(const ClientCatalogOption&, const ClientCatalogOption&) = default;
};
