#include "l10n/app_localizations_delegate.h"

#include "l10n/app_localizations_resolver.h"

#include <stdexcept>

bool AppLocalizationsDelegate::isSupported(const AppLocale& locale) const {
    const QString language = AppLocale::canonical(locale.languageCode).languageCode;
    return language == QLatin1String("en") || language == QLatin1String("es");
}

const AppLocalizations& AppLocalizationsDelegate::load(const AppLocale& locale) const {
    return lookupAppLocalizations(locale);
}

const AppLocalizations& lookupAppLocalizations(const AppLocale& locale) {
    if (AppLocalizationsDelegate().isSupported(locale))
        return AppLocalizationsResolver::localizationsFor(locale);
    const QString text = QStringLiteral("AppLocalizations.delegate failed to load unsupported locale \"%1\". The "
                                        "generated localization code is faulty: it offers a locale it has no texts "
                                        "for, so the list of supported locales and the text sets disagree.")
                             .arg(locale.storedForm());
    throw std::invalid_argument(text.toStdString());
}
