/*
 * Keeps the secure store in a hash. read, write and remove each first await begin(), which logs
 * the operation, optionally yields one event-loop turn while counting it in m_pending, and then
 * throws on the first matching scripted failure. Because begin() runs before the entry is touched,
 * a failed write or remove leaves m_entries unchanged but still shows in the log.
 */
#include "app/fake_secure_store.h"

#include <qcorotimer.h>

#include <chrono>

namespace {

QString nameOf(FakeSecureStore::Operation operation) {
    switch (operation) {
    case FakeSecureStore::Operation::read:
        return QStringLiteral("read");
    case FakeSecureStore::Operation::write:
        return QStringLiteral("write");
    case FakeSecureStore::Operation::remove:
        return QStringLiteral("remove");
    }
    return {};
}

} // namespace

QCoro::Task<std::optional<QString>> FakeSecureStore::read(QString key) {
    co_await begin(Operation::read, key);
    co_return value(key);
}

QCoro::Task<> FakeSecureStore::write(QString key, QString value) {
    co_await begin(Operation::write, key);
    m_entries.insert(key, value);
}

QCoro::Task<> FakeSecureStore::remove(QString key) {
    co_await begin(Operation::remove, key);
    m_entries.remove(key);
}

std::optional<QString> FakeSecureStore::value(const QString& key) const {
    const auto found = m_entries.constFind(key);
    if (found == m_entries.cend())
        return std::nullopt;
    return *found;
}

void FakeSecureStore::fail(Operation operation, const QString& key, SecureStoreError::Kind kind) {
    m_failures.append({operation, key, kind});
}

QCoro::Task<> FakeSecureStore::begin(Operation operation, const QString& key) {
    m_log.append(nameOf(operation) + QLatin1Char(' ') + key);
    if (m_asynchronous) {
        ++m_pending;
        // A zero-length sleep resumes on a later turn of the event loop; in between, pending()
        // counts this operation.
        co_await QCoro::sleepFor(std::chrono::milliseconds{0});
        --m_pending;
    }
    // Failures are checked in the order fail() added them, so the first match decides the kind. An
    // empty failure key matches every key.
    for (const Failure& failure : m_failures)
        if (failure.operation == operation && (failure.key.isEmpty() || failure.key == key))
            throw SecureStoreError(failure.kind,
                                   QStringLiteral("The keyring refused to %1 %2").arg(nameOf(operation), key));
}
