#include "l10n/locale_labels.h"

#include "l10n/app_localizations_resolver.h"

QList<AppLocale> supportedAppLocales() {
    return {AppLocale::enUS(), AppLocale::esES()};
}

QString localeLabel(const AppLocale& locale) {
    const AppLocale canonical = AppLocale::canonical(locale.languageCode, locale.countryCode);
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    if (canonical == AppLocale::enUS())
        return texts.localeLabelEnUs();
    if (canonical == AppLocale::esES())
        return texts.localeLabelEsEs();
    return locale.storedForm();
}

bool localeEquals(const AppLocale& a, const AppLocale& b) {
    return a.languageCode == b.languageCode && a.countryCode == b.countryCode;
}
