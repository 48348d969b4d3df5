#include "models/dto/json_fields.h"

#include "models/dto/iso_date_time.h"
#include "models/dto/json_read_error.h"

#include <limits>

namespace {

using Json = nlohmann::json;

[[noreturn]] void wrongType(const char* key, const char* expected, const Json& value) {
    throw JsonReadError(
        QStringLiteral("\"%1\" must be %2, not %3")
            .arg(QString::fromUtf8(key), QString::fromUtf8(expected), QString::fromUtf8(value.type_name())));
}

const Json& present(const Json& object, const char* key) {
    const Json* value = JsonFields::find(object, key);
    if (!value)
        throw JsonReadError(QStringLiteral("\"%1\" is missing or null").arg(QString::fromUtf8(key)));
    return *value;
}

} // namespace

const Json& JsonFields::requireObject(const Json& value, const char* what) {
    if (!value.is_object())
        wrongType(what, "an object", value);
    return value;
}

const Json* JsonFields::find(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

QString JsonFields::stringValue(const Json& value, const char* key) {
    const auto* text = value.get_ptr<const Json::string_t*>();
    if (!text)
        wrongType(key, "a string", value);
    return QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size()));
}

std::int64_t JsonFields::integerValue(const Json& value, const char* key) {
    if (value.is_number_integer() && !value.is_number_unsigned())
        return value.get<std::int64_t>();
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return static_cast<std::int64_t>(value.get<std::uint64_t>());
    wrongType(key, "a whole number", value);
}

JsonNumber JsonFields::numberValue(const Json& value, const char* key) {
    if (value.is_number_float())
        return JsonNumber::fractional(value.get<double>());
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return JsonNumber::fractional(static_cast<double>(value.get<std::uint64_t>()));
    if (value.is_number())
        return JsonNumber::integral(integerValue(value, key));
    wrongType(key, "a number", value);
}

QDateTime JsonFields::dateValue(const Json& value, const char* key) {
    const auto* text = value.get_ptr<const Json::string_t*>();
    if (!text)
        wrongType(key, "a date text", value);
    const auto date = IsoDateTime::parse(*text);
    if (!date)
        throw JsonReadError(QStringLiteral("\"%1\" is not an ISO 8601 date: %2")
                                .arg(QString::fromUtf8(key), QString::fromUtf8(text->data(), qsizetype(text->size()))));
    return *date;
}

QString JsonFields::requiredString(const Json& object, const char* key) {
    return stringValue(present(object, key), key);
}

QString JsonFields::tolerantString(const Json& object, const char* key) {
    return optionalString(object, key).value_or(QString());
}

std::optional<QString> JsonFields::optionalString(const Json& object, const char* key) {
    const Json* value = find(object, key);
    return value ? std::optional(stringValue(*value, key)) : std::nullopt;
}

std::int64_t JsonFields::requiredInteger(const Json& object, const char* key) {
    return integerValue(present(object, key), key);
}

std::int64_t JsonFields::tolerantInteger(const Json& object, const char* key) {
    return optionalInteger(object, key).value_or(0);
}

std::optional<std::int64_t> JsonFields::optionalInteger(const Json& object, const char* key) {
    const Json* value = find(object, key);
    return value ? std::optional(integerValue(*value, key)) : std::nullopt;
}

JsonNumber JsonFields::requiredNumber(const Json& object, const char* key) {
    return numberValue(present(object, key), key);
}

JsonNumber JsonFields::tolerantNumber(const Json& object, const char* key) {
    return optionalNumber(object, key).value_or(JsonNumber());
}

std::optional<JsonNumber> JsonFields::optionalNumber(const Json& object, const char* key) {
    const Json* value = find(object, key);
    return value ? std::optional(numberValue(*value, key)) : std::nullopt;
}

const Json& JsonFields::requiredArray(const Json& object, const char* key) {
    const Json& value = present(object, key);
    if (!value.is_array())
        wrongType(key, "an array", value);
    return value;
}

const Json& JsonFields::requiredObjectAt(const Json& object, const char* key) {
    return requireObject(present(object, key), key);
}

QDateTime JsonFields::requiredDate(const Json& object, const char* key) {
    return dateValue(present(object, key), key);
}

std::optional<QDateTime> JsonFields::optionalDate(const Json& object, const char* key) {
    const Json* value = find(object, key);
    return value ? std::optional(dateValue(*value, key)) : std::nullopt;
}
