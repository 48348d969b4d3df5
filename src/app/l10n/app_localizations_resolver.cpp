#include "l10n/app_localizations_resolver.h"

#include "l10n/app_localizations_en_us.h"
#include "l10n/app_localizations_es_es.h"

namespace {

std::optional<AppLocale>& storedLocale() {
    static std::optional<AppLocale> locale;
    return locale;
}

const AppLocalizationsEs& spanish() {
    static const AppLocalizationsEs set;
    return set;
}

const AppLocalizationsEsEs& spanishSpain() {
    static const AppLocalizationsEsEs set;
    return set;
}

const AppLocalizationsEn& english() {
    static const AppLocalizationsEn set;
    return set;
}

const AppLocalizationsEnUs& englishUs() {
    static const AppLocalizationsEnUs set;
    return set;
}

} // namespace

const AppLocalizations& AppLocalizationsResolver::localizationsFor(const AppLocale& locale) {
    const AppLocale canonical = AppLocale::canonical(locale.languageCode, locale.countryCode);
    if (canonical.languageCode == QLatin1String("es"))
        return canonical.countryCode == QLatin1String("ES") ? static_cast<const AppLocalizations&>(spanishSpain())
                                                            : spanish();
    if (canonical.languageCode == QLatin1String("en") && canonical.countryCode != QLatin1String("US"))
        return english();
    return englishUs();
}

const AppLocalizations& AppLocalizationsResolver::current() {
    return localizationsFor(storedLocale().value_or(AppLocale::esES()));
}

bool AppLocalizationsResolver::currentIsSpanish() {
    return dynamic_cast<const AppLocalizationsEs*>(&current()) != nullptr;
}

void AppLocalizationsResolver::setCurrentLocale(std::optional<AppLocale> locale) {
    storedLocale() = std::move(locale);
}

const std::optional<AppLocale>& AppLocalizationsResolver::currentLocale() {
    return storedLocale();
}
