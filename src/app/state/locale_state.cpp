#include "state/locale_state.h"

#include "platform/platform_services.h"
#include "platform/secure_store.h"

#include <QPointer>
#include <QStringList>

namespace {

const QString kAppLocale = QStringLiteral("app_locale");

QString& tagSlot() {
    static QString tag = AppLocale::esES().languageTag();
    return tag;
}

} // namespace

LocaleState::LocaleState(QObject* parent) : QObject(parent) {
    tagSlot() = AppLocale::esES().languageTag();
    loadStored();
}

QString LocaleState::acceptLanguageTag() {
    return tagSlot();
}

std::optional<AppLocale> LocaleState::parseStored(const QString& value) {
    const QStringList parts = value.trimmed().replace(QLatin1Char('-'), QLatin1Char('_')).split(QLatin1Char('_'));
    if (parts.size() == 1) {
        const QString language = parts.first().toLower();
        if (language.isEmpty())
            return std::nullopt;
        if (language == QStringLiteral("es"))
            return AppLocale::esES();
        if (language == QStringLiteral("en"))
            return AppLocale::enUS();
        return AppLocale::canonical(language);
    }
    if (parts.at(0).isEmpty() || parts.at(1).isEmpty())
        return std::nullopt;
    return AppLocale::canonical(parts.at(0), parts.at(1));
}

QCoro::Task<> LocaleState::setLocale(AppLocale locale) {
    QPointer<LocaleState> self(this);
    const AppLocale current = AppLocale::canonical(locale.languageCode, locale.countryCode);
    co_await PlatformServices::secureStore().write(kAppLocale, current.storedForm());
    if (self)
        publish(current);
}

QCoro::Task<> LocaleState::loadStored() {
    QPointer<LocaleState> self(this);
    std::optional<QString> stored;
    try {
        stored = co_await PlatformServices::secureStore().read(kAppLocale);
    } catch (const std::exception&) {
        // An unreadable store leaves the application in Spanish.
        stored.reset();
    }
    if (!self || !stored || stored->isEmpty())
        co_return;
    if (const std::optional<AppLocale> parsed = parseStored(*stored)) {
        publish(*parsed);
        co_return;
    }
    emit changed();
}

void LocaleState::publish(const AppLocale& locale) {
    m_locale = locale;
    tagSlot() = locale.languageTag();
    emit changed();
}
