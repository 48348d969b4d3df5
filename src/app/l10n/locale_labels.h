#pragma once
// How locales are named in the language selector, and when two locales count as the same one.

#include "l10n/app_locale.h"

#include <QList>
#include <QString>

// The locales offered to the user, in display order.
QList<AppLocale> supportedAppLocales();

// The display name in the current language; any other locale reads as its stored form ("fr_CA", "fr").
QString localeLabel(const AppLocale& locale);

// Same language and same country, a missing country counting as an empty one.
bool localeEquals(const AppLocale& a, const AppLocale& b);
