#include "models/dto/client_zip_lookup_result.h"

#include "models/dto/json_fields.h"

ClientZipLookupResult ClientZipLookupResult::fromJson(const nlohmann::json& map) {
    JsonFields::requireObject(map, "postal code lookup");
    return {JsonFields::tolerantString(map, "state"), JsonFields::tolerantString(map, "region"),
            JsonFields::tolerantString(map, "city")};
}
