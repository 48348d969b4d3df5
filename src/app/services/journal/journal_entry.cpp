#include "services/journal/journal_entry.h"

#include <nlohmann/json.hpp>

std::optional<QString> JournalEntry::resultId() const {
    const nlohmann::json answer = nlohmann::json::parse(result.toStdString(), nullptr, false);
    if (!answer.is_object())
        return std::nullopt;
    const auto id = answer.find("id");
    if (id == answer.end() || !id->is_string())
        return std::nullopt;
    return QString::fromStdString(id->get<std::string>());
}
