#include "models/dto/client_catalog_option.h"

#include "models/dto/json_fields.h"

ClientCatalogOption ClientCatalogOption::fromJson(const nlohmann::json& map) {
    JsonFields::requireObject(map, "catalog option");
    return {JsonFields::tolerantString(map, "value"), JsonFields::tolerantString(map, "label")};
}
