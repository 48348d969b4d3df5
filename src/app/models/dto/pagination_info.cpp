/*
 * Reads a pagination object: both page counters are required integers, while the neighbouring page
 * numbers may be missing or null.
 */
#include "models/dto/pagination_info.h"

#include "models/dto/json_fields.h"

PaginationInfo PaginationInfo::fromJson(const nlohmann::json& map) {
    JsonFields::requireObject(map, "pagination");
    return {JsonFields::requiredInteger(map, "totalPages"), JsonFields::requiredInteger(map, "currentPage"),
            JsonFields::optionalInteger(map, "nextPage"), JsonFields::optionalInteger(map, "prevPage")};
}
