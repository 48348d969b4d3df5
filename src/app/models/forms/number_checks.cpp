#include "models/forms/number_checks.h"

#include <cmath>

std::optional<std::int64_t> NumberChecks::wholeNumber(const QString& text) {
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<double> NumberChecks::decimal(const QString& text) {
    QString typed = text.trimmed();
    if (typed.count(QLatin1Char(',')) + typed.count(QLatin1Char('.')) > 1)
        return std::nullopt;
    typed.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = typed.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> NumberChecks::amount(const QString& text) {
    const std::optional<double> typed = decimal(text);
    if (!typed || *typed < 0)
        return std::nullopt;
    const double value = *typed;
    const double cents = value * 100.0;
    // 19.99 is 1998.9999... in binary: only a real third decimal is refused.
    if (std::abs(cents - std::round(cents)) > 1e-6 + cents * 1e-14)
        return std::nullopt;
    return value;
}
