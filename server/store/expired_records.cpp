#include "store/expired_records.h"

#include "store/sql_statement.h"

namespace {

int deleted(QSqlDatabase& db, const QString& sql, qint64 before) {
    SqlStatement statement(db, sql);
    statement.bind(before).exec();
    return statement.rowsAffected();
}

} // namespace

int ExpiredRecords::purge(QSqlDatabase& db, qint64 nowMs) {
    int count =
        deleted(db, QStringLiteral("DELETE FROM login_failures WHERE failed_at <= ?"), nowMs - kLoginFailuresKeptMs);
    count += deleted(db, QStringLiteral("DELETE FROM idempotency_keys WHERE created_at < ?"),
                     nowMs - kIdempotencyKeysKeptMs);
    count += deleted(db,
                     QStringLiteral("DELETE FROM refresh_tokens WHERE expires_at < ? OR session_id IN"
                                    " (SELECT id FROM sessions WHERE revoked_at IS NOT NULL)"),
                     nowMs);
    count += deleted(db,
                     QStringLiteral("DELETE FROM sessions WHERE created_at < ? AND NOT EXISTS"
                                    " (SELECT 1 FROM refresh_tokens t WHERE t.session_id = sessions.id)"),
                     nowMs - kEmptySessionsKeptMs);
    return count;
}
