#include "models/dto/item_code_issue.h"

#include "models/dto/json_fields.h"
#include "models/dto/json_read_error.h"

ItemCodeIssue ItemCodeIssue::fromJson(const nlohmann::json& map) {
    JsonFields::requireObject(map, "code issue");
    ItemCodeIssue issue;
    issue.item = InventoryItem::fromJson(JsonFields::requiredObjectAt(map, "item"));
    const QString problem = JsonFields::requiredString(map, "problem");
    if (problem == QLatin1String("same_code"))
        issue.problem = Problem::sameCode;
    else if (problem == QLatin1String("check_digit"))
        issue.problem = Problem::checkDigit;
    else
        throw JsonReadError(QStringLiteral("\"problem\" is not a known problem: ") + problem);
    if (const nlohmann::json* kept = JsonFields::find(map, "same_code_as"))
        issue.sameCodeAs = InventoryItem::fromJson(*kept);
    return issue;
}
