#pragma once
// Keeps non-secret preferences (language, selected workshop) in a settings file, so that they survive a restart on a
// machine without keyring. Never given a token or a user id.

#include "platform/secure_store.h"

#include <QSettings>

class PreferencesFileStore final : public SecureStore {
public:
    explicit PreferencesFileStore(const QString& fileName);

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

private:
    void flush();

    QSettings m_settings;
};
