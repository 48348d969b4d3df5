#pragma once
// The number checks of the forms. They read the text as typed (surrounding white space aside): a whole number is
// digits with an optional sign; a decimal number has at most one decimal separator, a comma as Spaniards type it or
// a point, and no grouping of thousands (which would make "1.234" read either way); an amount is a decimal number
// not below zero and with at most two decimals, as the backend keeps money in cents.

#include <QString>

#include <cstdint>
#include <optional>

class NumberChecks final {
public:
    NumberChecks() = delete;

    static std::optional<std::int64_t> wholeNumber(const QString& text);
    static std::optional<double> decimal(const QString& text);
    static std::optional<double> amount(const QString& text);
};
