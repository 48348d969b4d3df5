#include "store/idempotent_writes.h"

#include "auth/clock.h"
#include "store/database.h"
#include "store/domain_error.h"
#include "store/operation_key.h"
#include "store/sql_statement.h"

namespace {

const QString kRunning = QStringLiteral("running");
const QString kDone = QStringLiteral("done");

struct Claimed {
    QString digest;
    bool done = false;
    IdempotentWrites::Response response;
    qint64 claimedAtMs = 0;
};

std::optional<Claimed> find(QSqlDatabase& db, const QString& userId, const QString& key) {
    SqlStatement query(db, QStringLiteral("SELECT request_digest, state, status, response, created_at"
                                          " FROM idempotency_keys WHERE user_id = ? AND idempotency_key = ?"));
    if (!query.bind(userId).bind(key).exec()) {
        return std::nullopt;
    }
    const bool done = query.text(1) == kDone;
    IdempotentWrites::Response response;
    if (done) {
        response = {static_cast<int>(query.integer(2)), query.text(3).toStdString()};
    }
    return Claimed{query.text(0), done, response, query.integer(4)};
}

} // namespace

IdempotentWrites::IdempotentWrites(Database& database, const Clock& clock) : m_database(database), m_clock(clock) {}

IdempotentWrites::Response IdempotentWrites::run(const QString& userId, const std::optional<QString>& key,
                                                 const std::string& requestDigest, const Write& write) {
    if (!key) {
        return m_database.write(write);
    }
    if (auto earlier = claim(userId, *key, requestDigest)) {
        return *earlier;
    }
    try {
        return m_database.write([&](QSqlDatabase& db) {
            auto response = write(db);
            SqlStatement(db, QStringLiteral("UPDATE idempotency_keys SET state = ?, status = ?, response = ?"
                                            " WHERE user_id = ? AND idempotency_key = ?"))
                .bind(kDone)
                .bind(qint64{response.status})
                .bind(QString::fromStdString(response.body))
                .bind(userId)
                .bind(*key)
                .exec();
            return response;
        });
    } catch (...) {
        // A refused request is not remembered: sending it again once the cause is fixed must work.
        release(userId, *key);
        throw;
    }
}

std::optional<IdempotentWrites::Response> IdempotentWrites::claim(const QString& userId, const QString& key,
                                                                  const std::string& digest) {
    const qint64 now = m_clock.nowMs();
    const auto requestDigest = QString::fromStdString(digest);
    return m_database.write([&](QSqlDatabase& db) -> std::optional<Response> {
        auto earlier = find(db, userId, key);
        if (earlier && earlier->claimedAtMs < now - kRetentionMs) {
            // Kept past its retention and not purged yet: the record goes, and the write itself finds what it
            // recorded under the key, if it keeps its key (a sale, a stock change).
            SqlStatement(db, QStringLiteral("DELETE FROM idempotency_keys WHERE user_id = ? AND idempotency_key = ?"))
                .bind(userId)
                .bind(key)
                .exec();
            earlier.reset();
        }
        if (earlier) {
            if (earlier->digest != requestDigest) {
                throw DomainError::invalid(OperationKey::kReusedMessage);
            }
            if (earlier->done) {
                return earlier->response;
            }
            if (earlier->claimedAtMs > now - kAbandonedAfterMs) {
                throw DomainError::inProgress("A request with this Idempotency-Key is still being processed");
            }
            // Only the abandoned claim that was read: a claim another process made meanwhile stays, and the insert
            // below then fails on the key, so that this request is run again and finds that claim.
            SqlStatement(db, QStringLiteral("DELETE FROM idempotency_keys WHERE user_id = ? AND idempotency_key = ?"
                                            " AND state = ? AND created_at = ?"))
                .bind(userId)
                .bind(key)
                .bind(kRunning)
                .bind(earlier->claimedAtMs)
                .exec();
        }
        SqlStatement(db, QStringLiteral("INSERT INTO idempotency_keys (user_id, idempotency_key, request_digest, state,"
                                        " created_at) VALUES (?, ?, ?, ?, ?)"))
            .bind(userId)
            .bind(key)
            .bind(requestDigest)
            .bind(kRunning)
            .bind(now)
            .exec();
        return std::nullopt;
    });
}

void IdempotentWrites::release(const QString& userId, const QString& key) {
    m_database.write([&](QSqlDatabase& db) {
        SqlStatement(db, QStringLiteral("DELETE FROM idempotency_keys WHERE user_id = ? AND idempotency_key = ?"
                                        " AND state = ?"))
            .bind(userId)
            .bind(key)
            .bind(kRunning)
            .exec();
    });
}
