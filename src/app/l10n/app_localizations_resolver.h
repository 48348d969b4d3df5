#pragma once
// Chooses the text set for a locale and holds the locale the whole application speaks in (set by the root view).
// Every language other than Spanish gets English texts.

#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"

#include <optional>

class AppLocalizationsResolver final {
public:
    AppLocalizationsResolver() = delete;

    static const AppLocalizations& localizationsFor(const AppLocale& locale);
    // The set for the current locale, es_ES while none is set.
    static const AppLocalizations& current();
    // True when the current set is one of the Spanish ones: every text built now takes its Spanish form.
    static bool currentIsSpanish();

    static void setCurrentLocale(std::optional<AppLocale> locale);
    static const std::optional<AppLocale>& currentLocale();
};
