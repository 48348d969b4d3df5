#include "models/forms/number_checks.h"

#include <cmath>

std::optional<std::int64_t> NumberChecks::wholeNumber(const QString& text) {
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<double> NumberChecks::amount(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0)
        return std::nullopt;
    const double cents = value * 100.0;
    // 19.99 is 1998.9999... in binary: only a real third decimal is refused.
    if (std::abs(cents - std::round(cents)) > 1e-6 + cents * 1e-14)
        return std::nullopt;
    return value;
}
