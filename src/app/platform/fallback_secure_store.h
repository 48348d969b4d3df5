#pragma once
// The host's secure store with a way out for machines without a keyring: once the keyring reports that it is not
// there, secrets live in memory for the rest of the run and preferences in a settings file.

#include "platform/memory_secure_store.h"
#include "platform/preferences_file_store.h"
#include "platform/secure_store.h"

#include <functional>

class FallbackSecureStore final : public SecureStore {
public:
    // `onUnavailable` runs once, when the switch happens.
    FallbackSecureStore(SecureStore& platform, const QString& preferencesFile, std::function<void()> onUnavailable);

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

private:
    void fallBack();
    SecureStore& fallbackFor(const QString& key);

    SecureStore& m_platform;
    MemorySecureStore m_secrets;
    PreferencesFileStore m_preferences;
    std::function<void()> m_onUnavailable;
    bool m_fellBack = false;
};
