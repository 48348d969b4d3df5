#pragma once
// The ISO 4217 codes of the currencies in circulation that a workshop may keep its books in (no funds codes, precious
// metals or test codes).

#include <QString>

class CurrencyCodes final {
public:
    static bool isKnown(const QString& code);
};
