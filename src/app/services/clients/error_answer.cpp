#include "services/clients/error_answer.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace {

// The "message" entry, else the "error" entry; null counts as absent. A present entry that is not a string makes
// the body unreadable as an error object.
struct Lookup {
    bool readable = true;
    std::optional<QString> text;
};

Lookup lookUp(const nlohmann::json& object) {
    for (const char* key : {"message", "error"}) {
        const auto found = object.find(key);
        if (found == object.end() || found->is_null())
            continue;
        if (!found->is_string())
            return {false, std::nullopt};
        return {true, QString::fromStdString(found->get<std::string>())};
    }
    return {};
}

} // namespace

QString ErrorAnswer::message(int statusCode, const QString& bodyText, Body body) {
    const QString plain = QStringLiteral("HTTP %1").arg(statusCode);
    const QString withBody = plain + QStringLiteral(": ") + bodyText;
    const nlohmann::json parsed = nlohmann::json::parse(bodyText.toStdString(), nullptr, false);
    if (parsed.is_discarded())
        return withBody;
    if (!parsed.is_object())
        return body == Body::objectOnly ? withBody : plain;
    const Lookup found = lookUp(parsed);
    if (!found.readable)
        return withBody;
    return found.text.value_or(plain);
}
