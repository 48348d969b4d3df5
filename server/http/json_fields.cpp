#include "http/json_fields.h"

#include "store/domain_error.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Large enough for any till, small enough that price times quantity never overflows 64 bits.
constexpr qint64 kMaxMinorUnits = 100'000'000'000'000LL;

// The deepest nesting of arrays and objects the outside of a string may have; code that walks a JSON value
// recursively must not run out of stack on what a client sent.
bool nestedTooDeep(const std::string& body) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : body) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > JsonFields::kMaxDepth) {
                return true;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

bool hasControlCharacter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r';
    });
}

// Characters a reader of the printed text cannot see, or that change the order in which what follows is shown.
bool isHidden(QChar c) {
    switch (c.category()) {
    case QChar::Other_Format: // bidirectional controls, zero-width spaces and joiners, the byte order mark
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    case QChar::Other_Control: // DEL and the C1 controls; the C0 ones are refused for every text
        return c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r');
    default:
        return false;
    }
}

bool hasHidden(const QString& text) {
    return std::any_of(text.begin(), text.end(), isHidden);
}

} // namespace

nlohmann::json JsonFields::parseBody(const std::string& body) {
    if (nestedTooDeep(body)) {
        throw DomainError::badRequest("JSON nested deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    auto json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded()) {
        throw DomainError::badRequest("Malformed JSON body");
    }
    return json;
}

namespace {

std::string named(const std::string& path) {
    return path == "body" ? std::string("The request body") : "'" + path + "'";
}

} // namespace

const nlohmann::json& JsonFields::asArray(const nlohmann::json& value, const std::string& path) {
    if (!value.is_array()) {
        throw DomainError::invalid(named(path) + " must be a JSON array");
    }
    return value;
}

JsonFields::JsonFields(const nlohmann::json& object, std::string path) : m_object(object), m_path(std::move(path)) {
    if (!m_object.is_object()) {
        throw DomainError::invalid(named(m_path) + " must be a JSON object");
    }
}

std::string JsonFields::pathOf(const std::string& key) const {
    return m_path == "body" ? key : m_path + "." + key;
}

void JsonFields::fail(const std::string& key, const std::string& what) const {
    throw DomainError::invalid("Field '" + pathOf(key) + "' " + what);
}

const nlohmann::json* JsonFields::present(const std::string& key) const {
    const auto found = m_object.find(key);
    if (found == m_object.end() || found->is_null()) {
        return nullptr;
    }
    return &*found;
}

const nlohmann::json& JsonFields::required(const std::string& key) const {
    const auto* value = present(key);
    if (value == nullptr) {
        fail(key, "is required");
    }
    return *value;
}

QString JsonFields::text(const std::string& key) const {
    const auto& value = required(key);
    if (!value.is_string()) {
        fail(key, "must be a string");
    }
    const auto& bytes = value.get_ref<const std::string&>();
    if (hasControlCharacter(bytes)) {
        fail(key, "must not hold control characters");
    }
    auto text = QString::fromStdString(bytes);
    if (text.size() > kMaxTextLength) {
        fail(key, "must have at most " + std::to_string(kMaxTextLength) + " characters");
    }
    return text;
}

QString JsonFields::oneLine(const std::string& key, qsizetype maximum) const {
    const auto value = text(key).trimmed();
    if (value.isEmpty()) {
        fail(key, "must not be empty");
    }
    if (value.size() > maximum) {
        fail(key, "must have at most " + std::to_string(maximum) + " characters");
    }
    const bool lineEnd = value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r'));
    if (lineEnd || value.contains(QLatin1Char('\t')) || hasHidden(value)) {
        fail(key, "must be one line of visible characters (no tabs, line ends, invisible or direction characters)");
    }
    return value;
}

QString JsonFields::name(const std::string& key) const {
    return oneLine(key, kMaxNameLength);
}

QString JsonFields::code(const std::string& key) const {
    return oneLine(key, kMaxCodeLength);
}

std::optional<QString> JsonFields::optionalPrintedText(const std::string& key) const {
    auto value = optionalText(key);
    if (!value) {
        return std::nullopt;
    }
    if (hasHidden(*value)) {
        fail(key, "must not hold invisible or direction characters");
    }
    return value->trimmed();
}

std::optional<QString> JsonFields::optionalText(const std::string& key) const {
    if (present(key) == nullptr) {
        return std::nullopt;
    }
    return text(key);
}

qint64 JsonFields::integer(const std::string& key, qint64 minimum, qint64 maximum) const {
    const auto& value = required(key);
    if (!value.is_number_integer()) {
        fail(key, "must be an integer");
    }
    const bool tooLarge = value.is_number_unsigned() &&
                          value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max());
    const qint64 number = tooLarge ? std::numeric_limits<qint64>::max() : value.get<qint64>();
    if (number < minimum || number > maximum) {
        fail(key, "must be between " + std::to_string(minimum) + " and " + std::to_string(maximum));
    }
    return number;
}

std::optional<qint64> JsonFields::optionalInteger(const std::string& key, qint64 minimum, qint64 maximum) const {
    if (present(key) == nullptr) {
        return std::nullopt;
    }
    return integer(key, minimum, maximum);
}

qint64 JsonFields::money(const std::string& key) const {
    const auto& value = required(key);
    if (!value.is_number()) {
        fail(key, "must be a number");
    }
    if (value.is_number_integer()) {
        const auto units = integer(key, 0, kMaxMinorUnits / 100);
        return units * 100;
    }
    const double scaled = value.get<double>() * 100.0;
    if (!std::isfinite(scaled) || scaled < 0 || scaled > static_cast<double>(kMaxMinorUnits)) {
        fail(key, "must be an amount between 0 and " + std::to_string(kMaxMinorUnits / 100));
    }
    const double rounded = std::round(scaled);
    // Decimal amounts arrive as binary doubles (19.99 is 1998.9999...), so only a real third decimal is refused.
    if (std::abs(scaled - rounded) > 1e-6 + scaled * 1e-14) {
        fail(key, "must have at most two decimals");
    }
    return static_cast<qint64>(rounded);
}

double JsonFields::number(const std::string& key, double minimum, double maximum) const {
    const auto& value = required(key);
    if (!value.is_number()) {
        fail(key, "must be a number");
    }
    const double number = value.get<double>();
    if (!(number >= minimum && number <= maximum)) {
        fail(key, "must be between " + std::to_string(minimum) + " and " + std::to_string(maximum));
    }
    return number;
}

const nlohmann::json& JsonFields::array(const std::string& key) const {
    const auto& value = required(key);
    if (!value.is_array()) {
        fail(key, "must be an array");
    }
    return value;
}

JsonFields JsonFields::object(const std::string& key) const {
    return JsonFields(required(key), pathOf(key));
}

JsonFields JsonFields::element(const nlohmann::json& array, std::size_t index, const std::string& key) const {
    return JsonFields(array.at(index), pathOf(key) + "[" + std::to_string(index) + "]");
}
