#pragma once
// The number checks of the item forms. They read the text as typed (surrounding white space aside): a whole
// number is digits with an optional sign; an amount is a finite decimal number with a point, not below zero and
// with at most two decimals, as the backend keeps money in cents.

#include <QString>

#include <cstdint>
#include <optional>

class NumberChecks final {
public:
    NumberChecks() = delete;

    static std::optional<std::int64_t> wholeNumber(const QString& text);
    static std::optional<double> amount(const QString& text);
};
