#pragma once
// A business location of the signed-in user, with the currency its amounts are shown in.

#include <QString>
#include <nlohmann/json.hpp>

struct Workshop {
    QString id;
    QString name;
    QString currency;

    static Workshop fromJson(const nlohmann::json& map);
    // {"name", "currency"}; the id is the backend's to give.
    nlohmann::ordered_json toJson() const;

    friend bool operator==(const Workshop&, const Workshop&) = default;
};
