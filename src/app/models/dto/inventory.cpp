#include "models/dto/inventory.h"

#include "models/dto/json_fields.h"

Inventory Inventory::fromJson(const nlohmann::json& map) {
    JsonFields::requireObject(map, "inventory");
    Inventory inventory{JsonFields::requiredString(map, "id"), JsonFields::requiredString(map, "name")};
    JsonFields::requiredString(map, "workshop_id");
    JsonFields::optionalString(map, "workshop_name");
    return inventory;
}
