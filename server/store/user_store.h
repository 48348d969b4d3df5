#pragma once
// The users table: accounts found by e-mail (without regard to case) or id, created, and given new passwords.

#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <string>

struct UserRecord {
    QString id;
    QString email;
    std::string passwordHash;
};

class UserStore final {
public:
    explicit UserStore(QSqlDatabase db) : m_db(std::move(db)) {}

    // The form under which an e-mail is looked up and rate-limited.
    static QString emailKey(const QString& email);

    std::optional<UserRecord> findByEmail(const QString& email) const;
    std::optional<UserRecord> findById(const QString& id) const;
    QString create(const QString& email, const std::string& passwordHash, qint64 nowMs);
    void setPasswordHash(const QString& id, const std::string& passwordHash);

private:
    std::optional<UserRecord> findWhere(const QString& column, const QString& value) const;

    QSqlDatabase m_db;
};
