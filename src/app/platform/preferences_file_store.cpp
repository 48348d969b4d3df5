#include "platform/preferences_file_store.h"

PreferencesFileStore::PreferencesFileStore(const QString& fileName) : m_settings(fileName, QSettings::IniFormat) {}

QCoro::Task<std::optional<QString>> PreferencesFileStore::read(QString key) {
    const QVariant value = m_settings.value(key);
    if (!value.isValid())
        co_return std::nullopt;
    co_return value.toString();
}

QCoro::Task<> PreferencesFileStore::write(QString key, QString value) {
    m_settings.setValue(key, value);
    flush();
    co_return;
}

QCoro::Task<> PreferencesFileStore::remove(QString key) {
    m_settings.remove(key);
    flush();
    co_return;
}

void PreferencesFileStore::flush() {
    m_settings.sync();
    if (m_settings.status() != QSettings::NoError)
        throw SecureStoreError(SecureStoreError::Kind::Failed,
                               QStringLiteral("Could not write the preferences file %1").arg(m_settings.fileName()));
}
