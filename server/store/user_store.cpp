#include "store/user_store.h"

#include "store/record_id.h"
#include "store/sql_statement.h"

QString UserStore::emailKey(const QString& email) {
    return email.trimmed().toCaseFolded();
}

std::optional<UserRecord> UserStore::findByEmail(const QString& email) const {
    return findWhere(QStringLiteral("email_key"), emailKey(email));
}

std::optional<UserRecord> UserStore::findById(const QString& id) const {
    return findWhere(QStringLiteral("id"), id);
}

std::optional<UserRecord> UserStore::findWhere(const QString& column, const QString& value) const {
    SqlStatement query(m_db, QStringLiteral("SELECT id, email, password_hash FROM users WHERE %1 = ?").arg(column));
    if (!query.bind(value).exec()) {
        return std::nullopt;
    }
    return UserRecord{query.text(0), query.text(1), query.text(2).toStdString()};
}

QString UserStore::create(const QString& email, const std::string& passwordHash, qint64 nowMs) {
    const auto id = RecordId::create();
    SqlStatement(m_db, QStringLiteral("INSERT INTO users (id, email, email_key, password_hash, created_at)"
                                      " VALUES (?, ?, ?, ?, ?)"))
        .bind(id)
        .bind(email.trimmed())
        .bind(emailKey(email))
        .bind(QString::fromStdString(passwordHash))
        .bind(nowMs)
        .exec();
    return id;
}

void UserStore::retire(const QString& id) {
    // "!" is no encoded hash, so no password verifies against it; the key holds no "@", so no e-mail matches it.
    SqlStatement(m_db, QStringLiteral("UPDATE users SET email = ?, email_key = ?, password_hash = '!' WHERE id = ?"))
        .bind(QStringLiteral("deleted user ") + id)
        .bind(QStringLiteral("deleted:") + id)
        .bind(id)
        .exec();
}

void UserStore::setPasswordHash(const QString& id, const std::string& passwordHash) {
    SqlStatement(m_db, QStringLiteral("UPDATE users SET password_hash = ? WHERE id = ?"))
        .bind(QString::fromStdString(passwordHash))
        .bind(id)
        .exec();
}
