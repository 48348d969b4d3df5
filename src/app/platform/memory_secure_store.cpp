#include "platform/memory_secure_store.h"

QCoro::Task<std::optional<QString>> MemorySecureStore::read(QString key) {
    const auto found = m_entries.constFind(key);
    if (found == m_entries.cend())
        co_return std::nullopt;
    co_return *found;
}

QCoro::Task<> MemorySecureStore::write(QString key, QString value) {
    m_entries.insert(key, value);
    co_return;
}

QCoro::Task<> MemorySecureStore::remove(QString key) {
    m_entries.remove(key);
    co_return;
}
