#pragma once
// A language with an optional country, as the user chooses it and as it is stored ("en_US", "es_ES", "fr").

#include <QString>

struct AppLocale {
    QString languageCode;
    QString countryCode; // empty when the locale has no country

    // Deprecated codes are replaced by their current form (iw becomes he), as every comparison expects.
    static AppLocale canonical(const QString& language, const QString& country = {});
    static AppLocale esES() { return {QStringLiteral("es"), QStringLiteral("ES")}; }
    static AppLocale enUS() { return {QStringLiteral("en"), QStringLiteral("US")}; }

    // "en_US", or "fr" when there is no country.
    QString storedForm() const;
    // "en-US", or "fr" when there is no country.
    QString languageTag() const;

    friend bool operator==(const AppLocale&, const AppLocale&) = default;
};
