#pragma once
// An in-memory secure store for tests. It keeps a log of the operations in order ("write access_token"), can be
// told to fail operations (all keys or one), and can answer asynchronously, one event-loop turn later, as a real
// keyring does.

#include "platform/secure_store.h"

#include <QHash>
#include <QList>
#include <QStringList>

class FakeSecureStore final : public SecureStore {
public:
    enum class Operation { read, write, remove };

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

    // Direct access, without logging or failing.
    std::optional<QString> value(const QString& key) const;
    void set(const QString& key, const QString& value) { m_entries.insert(key, value); }
    const QHash<QString, QString>& entries() const { return m_entries; }

    // Every later `operation` on `key` (on any key when `key` is empty) throws SecureStoreError of `kind`.
    void fail(Operation operation, const QString& key = {},
              SecureStoreError::Kind kind = SecureStoreError::Kind::Failed);
    void stopFailing() { m_failures.clear(); }

    void setAsynchronous(bool asynchronous) { m_asynchronous = asynchronous; }
    // Operations begun and not yet finished; lets a test wait for a read nobody is told about.
    int pending() const { return m_pending; }

    // "read app_locale", "write access_token", "remove user_id", in the order asked (failed ones included).
    const QStringList& log() const { return m_log; }
    void clearLog() { m_log.clear(); }

private:
    struct Failure {
        Operation operation;
        QString key;
        SecureStoreError::Kind kind;
    };

    QCoro::Task<> begin(Operation operation, const QString& key);

    QHash<QString, QString> m_entries;
    QList<Failure> m_failures;
    QStringList m_log;
    bool m_asynchronous = false;
    int m_pending = 0;
};
