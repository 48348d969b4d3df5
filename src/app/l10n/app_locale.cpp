#include "l10n/app_locale.h"

#include <QHash>

namespace {

QString currentLanguage(const QString& code) {
    static const QHash<QString, QString> replaced{{QStringLiteral("iw"), QStringLiteral("he")},
                                                  {QStringLiteral("in"), QStringLiteral("id")},
                                                  {QStringLiteral("ji"), QStringLiteral("yi")},
                                                  {QStringLiteral("jw"), QStringLiteral("jv")},
                                                  {QStringLiteral("mo"), QStringLiteral("ro")}};
    const QString lower = code.toLower();
    return replaced.value(lower, lower);
}

QString currentCountry(const QString& code) {
    static const QHash<QString, QString> replaced{
        {QStringLiteral("BU"), QStringLiteral("MM")}, {QStringLiteral("DD"), QStringLiteral("DE")},
        {QStringLiteral("FX"), QStringLiteral("FR")}, {QStringLiteral("TP"), QStringLiteral("TL")},
        {QStringLiteral("YD"), QStringLiteral("YE")}, {QStringLiteral("ZR"), QStringLiteral("CD")}};
    const QString upper = code.toUpper();
    return replaced.value(upper, upper);
}

} // namespace

AppLocale AppLocale::canonical(const QString& language, const QString& country) {
    return {currentLanguage(language), currentCountry(country)};
}

QString AppLocale::storedForm() const {
    return countryCode.isEmpty() ? languageCode : languageCode + QLatin1Char('_') + countryCode;
}

QString AppLocale::languageTag() const {
    return countryCode.isEmpty() ? languageCode : languageCode + QLatin1Char('-') + countryCode;
}
