#pragma once
// Typed access to the keys of a decoded JSON object, in the three reading styles of the records: strict (present
// with the right type), tolerant (missing or null gives a default) and optional (missing or null gives none).
// A value of another JSON type always raises JsonReadError; nothing is converted between JSON types.

#include "models/dto/json_number.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

class JsonFields final {
public:
    using Json = nlohmann::json;

    // The value itself when it is an object; `what` names it in the error.
    static const Json& requireObject(const Json& value, const char* what);
    // The entry under key, or null when it is missing or null.
    static const Json* find(const Json& object, const char* key);

    static QString requiredString(const Json& object, const char* key);
    static QString tolerantString(const Json& object, const char* key);
    static std::optional<QString> optionalString(const Json& object, const char* key);

    static std::int64_t requiredInteger(const Json& object, const char* key);
    static std::int64_t tolerantInteger(const Json& object, const char* key);
    static std::optional<std::int64_t> optionalInteger(const Json& object, const char* key);

    static JsonNumber requiredNumber(const Json& object, const char* key);
    static JsonNumber tolerantNumber(const Json& object, const char* key);
    static std::optional<JsonNumber> optionalNumber(const Json& object, const char* key);

    static const Json& requiredArray(const Json& object, const char* key);
    static const Json& requiredObjectAt(const Json& object, const char* key);

    static QDateTime requiredDate(const Json& object, const char* key);
    static std::optional<QDateTime> optionalDate(const Json& object, const char* key);

    // Value readers shared by the keyed forms above and by readers that pick among several keys.
    static QString stringValue(const Json& value, const char* key);
    static std::int64_t integerValue(const Json& value, const char* key);
    static JsonNumber numberValue(const Json& value, const char* key);
    static QDateTime dateValue(const Json& value, const char* key);
};
