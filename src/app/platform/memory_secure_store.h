#pragma once
// A secure store that keeps its entries in memory for the run only: where no platform keyring exists, secrets must
// never reach a file.

#include "platform/secure_store.h"

#include <QHash>

class MemorySecureStore final : public SecureStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

private:
    QHash<QString, QString> m_entries;
};
