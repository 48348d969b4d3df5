#include "platform/fallback_secure_store.h"

#include <QStringList>

namespace {

// Only these may be written in the clear; anything else, tokens and the user id above all, stays in memory.
bool isPreference(const QString& key) {
    static const QStringList preferences{QStringLiteral("app_locale"), QStringLiteral("selected_workshop_id"),
                                         QStringLiteral("selected_workshop_name"), QStringLiteral("selected_currency")};
    return preferences.contains(key) || key.startsWith(QStringLiteral("selected_inventory_id_")) ||
           key.startsWith(QStringLiteral("receipt_printer_"));
}

} // namespace

FallbackSecureStore::FallbackSecureStore(SecureStore& platform, const QString& preferencesFile,
                                         std::function<void()> onUnavailable)
    : m_platform(platform), m_preferences(preferencesFile), m_onUnavailable(std::move(onUnavailable)) {}

QCoro::Task<std::optional<QString>> FallbackSecureStore::read(QString key) {
    if (!m_fellBack) {
        try {
            co_return co_await m_platform.read(key);
        } catch (const SecureStoreError& error) {
            if (!error.unavailable())
                throw;
        }
        fallBack();
    }
    co_return co_await fallbackFor(key).read(key);
}

QCoro::Task<> FallbackSecureStore::write(QString key, QString value) {
    if (!m_fellBack) {
        try {
            co_await m_platform.write(key, value);
            co_return;
        } catch (const SecureStoreError& error) {
            if (!error.unavailable())
                throw;
        }
        fallBack();
    }
    co_await fallbackFor(key).write(key, value);
}

QCoro::Task<> FallbackSecureStore::remove(QString key) {
    if (!m_fellBack) {
        try {
            co_await m_platform.remove(key);
            co_return;
        } catch (const SecureStoreError& error) {
            if (!error.unavailable())
                throw;
        }
        fallBack();
    }
    co_await fallbackFor(key).remove(key);
}

void FallbackSecureStore::fallBack() {
    if (m_fellBack)
        return;
    m_fellBack = true;
    if (m_onUnavailable)
        m_onUnavailable();
}

SecureStore& FallbackSecureStore::fallbackFor(const QString& key) {
    if (isPreference(key))
        return m_preferences;
    return m_secrets;
}
