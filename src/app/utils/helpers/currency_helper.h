#pragma once
// The currencies a workshop can keep its money in, and money amounts formatted as "€12.50".

#include "l10n/app_localizations.h"

#include <QString>
#include <QStringList>

#include <optional>

struct CurrencyInfo {
    QString code;
    QString symbol;
    QString name;

    friend bool operator==(const CurrencyInfo&, const CurrencyInfo&) = default;
};

class CurrencyHelper final {
public:
    CurrencyHelper() = delete;

    // The symbol directly followed by the amount with two decimals and a point; the euro when no code is given.
    // None for a code outside the table, so callers can fall back to the bare number.
    static std::optional<QString> formatCurrency(double amount, const std::optional<QString>& isoCode = std::nullopt);
    // Codes are matched in capitals.
    static std::optional<CurrencyInfo> getCurrency(const QString& isoCode);
    static std::optional<QString> getCurrencySymbol(const QString& isoCode);
    // The name in the language of the given text set; a code outside the table comes back unchanged.
    static QString getCurrencyName(const QString& isoCode, const AppLocalizations& texts);
    // Sorted ascending.
    static QStringList availableIsoCodes();
};
