#pragma once
// The language the user chose, read from the secure store at creation and written there before it is published.
// Also holds the language tag every request is sent with (es-ES until a language is known).

#include "l10n/app_locale.h"

#include <QObject>

#include <qcorotask.h>

#include <optional>

class LocaleState final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LocaleState)

public:
    explicit LocaleState(QObject* parent = nullptr);

    // None means es_ES.
    const std::optional<AppLocale>& locale() const { return m_locale; }
    // Stores the choice first and publishes it only once stored; a failed write leaves the locale and reaches the
    // caller.
    QCoro::Task<> setLocale(AppLocale locale);

    static QString acceptLanguageTag();
    // The locale a stored "app_locale" value names, or none when it names none.
    static std::optional<AppLocale> parseStored(const QString& value);

signals:
    void changed();

private:
    QCoro::Task<> loadStored();
    void publish(const AppLocale& locale);

    std::optional<AppLocale> m_locale;
};
