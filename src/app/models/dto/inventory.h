#pragma once
// A named stock list of one workshop.

#include <QString>
#include <nlohmann/json.hpp>

struct Inventory {
    QString id;
    QString name;

    // Also checks "workshop_id" (a string) and "workshop_name" (a string or null), which are not kept.
    static Inventory fromJson(const nlohmann::json& map);

    friend bool operator==(const Inventory&, const Inventory&) = default;
};
