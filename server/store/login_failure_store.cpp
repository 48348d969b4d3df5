#include "store/login_failure_store.h"

#include "store/sql_statement.h"

int LoginFailureStore::countSince(const QString& emailKey, qint64 sinceMs) const {
    SqlStatement query(m_db, QStringLiteral("SELECT COUNT(*) FROM login_failures WHERE email_key = ?"
                                            " AND failed_at > ?"));
    return query.bind(emailKey).bind(sinceMs).exec() ? static_cast<int>(query.integer(0)) : 0;
}

std::optional<qint64> LoginFailureStore::oldestSince(const QString& emailKey, qint64 sinceMs) const {
    SqlStatement query(m_db, QStringLiteral("SELECT MIN(failed_at) FROM login_failures WHERE email_key = ?"
                                            " AND failed_at > ?"));
    return query.bind(emailKey).bind(sinceMs).exec() ? query.optionalInteger(0) : std::nullopt;
}

void LoginFailureStore::record(const QString& emailKey, qint64 nowMs, qint64 forgetBeforeMs) {
    SqlStatement(m_db, QStringLiteral("DELETE FROM login_failures WHERE email_key = ? AND failed_at <= ?"))
        .bind(emailKey)
        .bind(forgetBeforeMs)
        .exec();
    SqlStatement(m_db, QStringLiteral("INSERT INTO login_failures (email_key, failed_at) VALUES (?, ?)"))
        .bind(emailKey)
        .bind(nowMs)
        .exec();
}

void LoginFailureStore::clear(const QString& emailKey) {
    SqlStatement(m_db, QStringLiteral("DELETE FROM login_failures WHERE email_key = ?")).bind(emailKey).exec();
}
