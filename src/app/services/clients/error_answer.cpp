#include "services/clients/error_answer.h"

#include "utils/constants/refusal_texts.h"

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

// A refusal with a code this till knows is said in the user's language; its particulars are strings.
std::optional<QString> codedText(const nlohmann::json& object) {
    const auto code = object.find("code");
    if (code == object.end() || !code->is_string())
        return std::nullopt;
    RefusalTexts::Params params;
    const auto given = object.find("params");
    if (given != object.end() && given->is_object()) {
        for (const auto& [name, value] : given->items()) {
            if (value.is_string())
                params.insert(QString::fromStdString(name), QString::fromStdString(value.get<std::string>()));
        }
    }
    return RefusalTexts::forCode(QString::fromStdString(code->get<std::string>()), params);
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
    if (const auto said = codedText(parsed))
        return *said;
    const Lookup found = lookUp(parsed);
    if (!found.readable)
        return withBody;
    return found.text.value_or(plain);
}
