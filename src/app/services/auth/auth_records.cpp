#include "services/auth/auth_records.h"

#include <stdexcept>
#include <string>

namespace {

enum class Kind { string, object };

// False when the entry is missing or null; throws when it holds another kind of value.
bool present(const nlohmann::json& object, const char* key, Kind kind) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return false;
    const bool matches = kind == Kind::string ? found->is_string() : found->is_object();
    if (!matches)
        throw std::runtime_error(std::string("\"") + key + "\" is " + found->type_name() + ", expected " +
                                 (kind == Kind::string ? "string" : "object"));
    return true;
}

QString text(const nlohmann::json& object, const char* key) {
    return QString::fromStdString(object.at(key).get<std::string>());
}

} // namespace

std::optional<AppAuthSession> parseSession(const nlohmann::json& object) {
    // Every key is checked before any absence counts, so a value of the wrong kind always fails the read.
    const bool hasAccess = present(object, "accessToken", Kind::string);
    const bool hasRefresh = present(object, "refreshToken", Kind::string);
    const bool hasExpiry = present(object, "expiresAt", Kind::string);
    const bool hasUser = present(object, "user", Kind::object);
    if (!hasAccess || !hasRefresh || !hasExpiry || !hasUser)
        return std::nullopt;
    const nlohmann::json& user = object.at("user");
    const bool hasId = present(user, "id", Kind::string);
    const bool hasEmail = present(user, "email", Kind::string);
    if (!hasId || !hasEmail)
        return std::nullopt;
    return AppAuthSession{text(object, "accessToken"), text(object, "refreshToken"),
                          AppAuthUser{text(user, "id"), text(user, "email")}};
}
