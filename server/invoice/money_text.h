#pragma once
// Money as printed on invoices: the currency symbol directly followed by the amount with two decimals and a point,
// from integer minor units, so no amount is ever rounded twice.

#include <QString>

class MoneyText final {
public:
    // "€12.50", "€-3.00"; a currency without a known symbol is written as its code and a space ("CHF 12.50").
    static QString format(qint64 minorUnits, const QString& currency);
    // A rate in basis points as a percentage without trailing zeros: 2100 gives "21", 1050 gives "10.5".
    static QString percent(qint64 basisPoints);
};
