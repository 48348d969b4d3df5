#include "models/dto/sale_list_item.h"

#include "models/dto/json_fields.h"

// Reads one row of the history. The values in the braces follow SaleListItem's member order, and a
// missing id, total, currency, date or status raises.
SaleListItem SaleListItem::fromJson(const nlohmann::json& map) {
    using F = JsonFields;
    F::requireObject(map, "sales row");
    return {F::requiredString(map, "sale_id"),
            F::optionalString(map, "client_name"),
            F::requiredNumber(map, "total_amount"),
            F::requiredString(map, "currency"),
            F::requiredDate(map, "date"),
            F::requiredString(map, "status"),
            F::optionalString(map, "invoice_status"),
            F::optionalString(map, "invoice_kind"),
            F::optionalString(map, "invoice_number")};
}
