#pragma once
// The users table: accounts found by e-mail (without regard to case) or id, created, given new passwords and retired.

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
    // Takes the account out of use for good: no e-mail finds it and no password opens it. The row stays, because
    // what the user recorded refers to it.
    void retire(const QString& id);

private:
    std::optional<UserRecord> findWhere(const QString& column, const QString& value) const;

    QSqlDatabase m_db;
};
