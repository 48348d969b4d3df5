#pragma once
// The platform's secure key-value store, as the host supplies it. Values are strings; a missing key reads as none.
// Every operation may fail with SecureStoreError; callers decide whether to pass the failure on.

#include <QString>
#include <optional>
#include <stdexcept>

#include <qcorotask.h>

class SecureStoreError : public std::runtime_error {
public:
    enum class Kind { Unavailable, Failed };
    SecureStoreError(Kind kind, const QString& message) : std::runtime_error(message.toStdString()), m_kind(kind) {}
    // True when no keyring answers at all, as opposed to one operation failing.
    bool unavailable() const { return m_kind == Kind::Unavailable; }

private:
    Kind m_kind;
};

class SecureStore {
public:
    virtual ~SecureStore() = default;
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<> write(QString key, QString value) = 0;
    virtual QCoro::Task<> remove(QString key) = 0;
};
