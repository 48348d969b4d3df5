/*
 * Builds and combines JSON numbers that remember whether they were integral. Each value lives in a
 * variant of int64 or double, and the two factories choose which one is held. The arithmetic
 * operators keep the integral alternative only while every operand is integral and the result
 * fits, and fall back to double otherwise. toString and toJson read the held alternative, so a
 * number read as 12 is written back as 12.
 */
#include "models/dto/json_number.h"

#include <algorithm>
#include <array>
#include <charconv>

JsonNumber JsonNumber::integral(std::int64_t value) {
    return JsonNumber(value);
}

JsonNumber JsonNumber::fractional(double value) {
    return JsonNumber(value);
}

double JsonNumber::toDouble() const {
    // Widens whichever alternative is held; an integer beyond 2^53 may lose its lowest digits on
    // the way.
    return std::visit([](auto value) { return static_cast<double>(value); }, m_value);
}

QString JsonNumber::toString() const {
    if (isIntegral())
        return QString::number(std::get<std::int64_t>(m_value));
    std::array<char, 64> buffer{};
    const double value = std::get<double>(m_value);
    // to_chars without a format writes the shortest text that reads back as the same double, so
    // 12.5 gives "12.5" and 12.0 gives "12".
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    QString text = QString::fromLatin1(buffer.data(), end - buffer.data());
    // A fractional number keeps showing that it is one, even when its value is whole.
    const bool digitsOnly = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit() || c == u'-'; });
    // Only digits and a minus sign means no point or exponent was written, so "12" becomes "12.0";
    // "1e+20" has other characters and is left as it is.
    return digitsOnly ? text + QStringLiteral(".0") : text;
}

nlohmann::ordered_json JsonNumber::toJson() const {
    return std::visit([](auto value) { return nlohmann::ordered_json(value); }, m_value);
}

JsonNumber JsonNumber::operator*(std::int64_t factor) const {
    std::int64_t product = 0;
    // An integral product that would overflow falls back to a fractional one rather than wrapping around.
    if (isIntegral() && !__builtin_mul_overflow(std::get<std::int64_t>(m_value), factor, &product))
        return integral(product);
    // Example: integral 3 × 4 stays integral 12; INT64_MAX × 2 overflows and becomes a double near
    // 1.8e19; fractional 2.5 × 4 gives 10.0, still fractional.
    return fractional(toDouble() * static_cast<double>(factor));
}

JsonNumber JsonNumber::operator+(const JsonNumber& other) const {
    std::int64_t sum = 0;
    // Mixing kinds, as in 2 + 0.5, gives a fractional result, and so does an integral sum that
    // overflows.
    if (isIntegral() && other.isIntegral() &&
        !__builtin_add_overflow(std::get<std::int64_t>(m_value), std::get<std::int64_t>(other.m_value), &sum))
        return integral(sum);
    return fractional(toDouble() + other.toDouble());
}

JsonNumber JsonNumber::operator-(const JsonNumber& other) const {
    std::int64_t difference = 0;
    if (isIntegral() && other.isIntegral() &&
        !__builtin_sub_overflow(std::get<std::int64_t>(m_value), std::get<std::int64_t>(other.m_value), &difference))
        return integral(difference);
    return fractional(toDouble() - other.toDouble());
}
