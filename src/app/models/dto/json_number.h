#pragma once
// A JSON number as the backend sent it, integral or fractional; it stays that way through arithmetic with whole
// quantities and is written back as held, so an integral price never turns into 12.0 on the wire.

#include <QString>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <variant>

class JsonNumber final {
public:
    JsonNumber() = default;
    static JsonNumber integral(std::int64_t value);
    static JsonNumber fractional(double value);

    bool isIntegral() const { return std::holds_alternative<std::int64_t>(m_value); }
    double toDouble() const;
    // The number's usual text: "12" for an integral number, "12.5" or "12.0" for a fractional one.
    QString toString() const;
    nlohmann::ordered_json toJson() const;

    JsonNumber operator*(std::int64_t factor) const;
    JsonNumber operator+(const JsonNumber& other) const;
    JsonNumber operator-(const JsonNumber& other) const;

    friend bool operator==(const JsonNumber&, const JsonNumber&) = default;

private:
    explicit JsonNumber(std::variant<std::int64_t, double> value) : m_value(value) {}

    std::variant<std::int64_t, double> m_value{std::int64_t{0}};
};
