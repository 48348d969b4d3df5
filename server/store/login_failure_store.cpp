#include "store/login_failure_store.h"

#include "store/sql_statement.h"

#include <QSqlDriver>

void LoginFailureStore::takeTurns(const QString& emailKey, const QString& address) {
    if (m_db.driver()->dbmsType() != QSqlDriver::PostgreSQL) {
        return;
    }
    // Always in this order, so that two sign-ins never wait for each other's second lock.
    for (const auto& name : {emailKey, QStringLiteral("address:") + address}) {
        SqlStatement(m_db, QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?))")).bind(name).exec();
    }
}

int LoginFailureStore::countSince(const QString& emailKey, const QString& address, qint64 sinceMs) const {
    SqlStatement query(m_db, QStringLiteral("SELECT COUNT(*) FROM login_failures WHERE email_key = ?"
                                            " AND address = ? AND failed_at > ?"));
    return query.bind(emailKey).bind(address).bind(sinceMs).exec() ? static_cast<int>(query.integer(0)) : 0;
}

int LoginFailureStore::countFromAddressSince(const QString& address, qint64 sinceMs) const {
    SqlStatement query(m_db, QStringLiteral("SELECT COUNT(*) FROM login_failures WHERE address = ? AND failed_at > ?"));
    return query.bind(address).bind(sinceMs).exec() ? static_cast<int>(query.integer(0)) : 0;
}

void LoginFailureStore::record(const QString& emailKey, const QString& address, qint64 nowMs) {
    SqlStatement(m_db, QStringLiteral("INSERT INTO login_failures (email_key, address, failed_at) VALUES (?, ?, ?)"))
        .bind(emailKey)
        .bind(address)
        .bind(nowMs)
        .exec();
}

void LoginFailureStore::clear(const QString& emailKey, const QString& address) {
    SqlStatement(m_db, QStringLiteral("DELETE FROM login_failures WHERE email_key = ? AND address = ?"))
        .bind(emailKey)
        .bind(address)
        .exec();
}

int LoginFailureStore::purge(qint64 beforeMs) {
    SqlStatement statement(m_db, QStringLiteral("DELETE FROM login_failures WHERE failed_at <= ?"));
    statement.bind(beforeMs).exec();
    return statement.rowsAffected();
}
