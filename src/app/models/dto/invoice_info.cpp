#include "models/dto/invoice_info.h"

#include "models/dto/json_fields.h"

InvoiceInfo InvoiceInfo::fromJson(const nlohmann::json& map) {
    JsonFields::requireObject(map, "invoice");
    InvoiceInfo invoice{JsonFields::requiredString(map, "id"), JsonFields::optionalString(map, "status"),
                        JsonFields::optionalString(map, "kind"), JsonFields::optionalString(map, "series_number"),
                        JsonFields::optionalString(map, "record_state")};
    JsonFields::requiredString(map, "type");
    JsonFields::optionalDate(map, "created_at");
    return invoice;
}
