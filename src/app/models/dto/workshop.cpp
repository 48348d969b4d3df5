#include "models/dto/workshop.h"

#include "models/dto/json_fields.h"

Workshop Workshop::fromJson(const nlohmann::json& map) {
    JsonFields::requireObject(map, "workshop");
    return {JsonFields::requiredString(map, "id"), JsonFields::requiredString(map, "name"),
            JsonFields::requiredString(map, "currency")};
}

nlohmann::ordered_json Workshop::toJson() const {
    return {{"name", name.toStdString()}, {"currency", currency.toStdString()}};
}
