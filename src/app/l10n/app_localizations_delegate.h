#pragma once
// Hands the toolkit's localization mechanism our text sets. Only English and Spanish are offered; asking for any
// other language is a fault of the generated set list and fails loudly.

#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"

class AppLocalizationsDelegate final {
public:
    bool isSupported(const AppLocale& locale) const;
    // Loading is immediate; throws std::invalid_argument for an unsupported locale.
    const AppLocalizations& load(const AppLocale& locale) const;
    bool shouldReload() const { return false; }
};

// The set for a supported locale; throws std::invalid_argument naming the locale otherwise.
const AppLocalizations& lookupAppLocalizations(const AppLocale& locale);
