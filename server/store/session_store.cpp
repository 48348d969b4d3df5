/*
 * Keeps sessions, their refresh tokens and the digest of the signing key in SQL. A session counts
 * as open until revoked_at is set, and every revoking update touches only rows where it is still
 * null, so the first revocation time stays. Refresh tokens are kept by digest; rotation records a
 * successor, and one use of the grace period is marked apart. findRefreshToken joins a token to
 * its session, so that one read returns the state of both.
 */
#include "store/session_store.h"

#include "store/record_id.h"
#include "store/sql_statement.h"

QString SessionStore::open(const QString& userId, qint64 nowMs) {
    const auto id = RecordId::create();
    SqlStatement(m_db, QStringLiteral("INSERT INTO sessions (id, user_id, created_at) VALUES (?, ?, ?)"))
        .bind(id)
        .bind(userId)
        .bind(nowMs)
        .exec();
    return id;
}

// Both the id and the user must match, so a session id presented with another user's id is not
// active.
bool SessionStore::isActive(const QString& sessionId, const QString& userId) const {
    return SqlStatement(m_db, QStringLiteral("SELECT 1 FROM sessions WHERE id = ? AND user_id = ?"
                                             " AND revoked_at IS NULL"))
        .bind(sessionId)
        .bind(userId)
        .exec();
}

void SessionStore::revoke(const QString& sessionId, qint64 nowMs) {
    SqlStatement(m_db, QStringLiteral("UPDATE sessions SET revoked_at = ? WHERE id = ? AND revoked_at IS NULL"))
        .bind(nowMs)
        .bind(sessionId)
        .exec();
}

int SessionStore::revokeAllOf(const QString& userId, qint64 nowMs, const QString& keep) {
    // If keep is bound as NULL, COALESCE turns it into '' so that the <> comparison does not
    // become NULL and leave every row unmatched.
    SqlStatement update(m_db,
                        QStringLiteral("UPDATE sessions SET revoked_at = ? WHERE user_id = ? AND id <> COALESCE(?, '')"
                                       " AND revoked_at IS NULL"));
    update.bind(nowMs).bind(userId).bind(keep).exec();
    return update.rowsAffected();
}

int SessionStore::noteSigningKey(const std::string& digest, qint64 nowMs) {
    const auto text = QString::fromStdString(digest);
    // The first call inserts the single row with id 1; after that, ON CONFLICT leaves the stored
    // row alone.
    SqlStatement(m_db, QStringLiteral("INSERT INTO signing_key (id, digest, noted_at) VALUES (1, ?, ?)"
                                      " ON CONFLICT (id) DO NOTHING"))
        .bind(text)
        .bind(nowMs)
        .exec();
    // Right after the first insert the digests are equal, so no row changes and no session is
    // revoked; a later start with another digest changes the row and revokes every open session.
    SqlStatement changed(m_db, QStringLiteral("UPDATE signing_key SET digest = ?, noted_at = ? WHERE digest <> ?"));
    changed.bind(text).bind(nowMs).bind(text).exec();
    if (changed.rowsAffected() == 0) {
        return 0;
    }
    SqlStatement revoke(m_db, QStringLiteral("UPDATE sessions SET revoked_at = ? WHERE revoked_at IS NULL"));
    revoke.bind(nowMs).exec();
    return revoke.rowsAffected();
}

void SessionStore::addRefreshToken(const QString& sessionId, const std::string& digest, qint64 nowMs,
                                   qint64 expiresAtMs) {
    SqlStatement(m_db, QStringLiteral("INSERT INTO refresh_tokens (token_hash, session_id, issued_at, expires_at)"
                                      " VALUES (?, ?, ?, ?)"))
        .bind(QString::fromStdString(digest))
        .bind(sessionId)
        .bind(nowMs)
        .bind(expiresAtMs)
        .exec();
}

std::optional<SessionStore::RefreshToken> SessionStore::findRefreshToken(const std::string& digest) const {
    SqlStatement query(m_db, QStringLiteral("SELECT t.session_id, s.user_id, s.created_at, t.expires_at, t.rotated_at,"
                                            " s.revoked_at, t.successor_hash, t.grace_used_at FROM refresh_tokens t"
                                            " JOIN sessions s ON s.id = t.session_id WHERE t.token_hash = ?"));
    // No token with this digest gives nullopt.
    if (!query.bind(QString::fromStdString(digest)).exec()) {
        return std::nullopt;
    }
    const auto successor = query.optionalText(6);
    // Revocation and the grace use come back only as whether they happened; rotated_at keeps its
    // time.
    return RefreshToken{query.text(0),
                        query.text(1),
                        query.integer(2),
                        query.integer(3),
                        query.optionalInteger(4),
                        query.optionalInteger(5).has_value(),
                        successor ? std::optional(successor->toStdString()) : std::nullopt,
                        query.optionalInteger(7).has_value()};
}

void SessionStore::markRotated(const std::string& digest, const std::string& successorDigest, qint64 nowMs) {
    // The rotated_at IS NULL condition means only the first rotation is recorded; a second call
    // keeps the first successor.
    SqlStatement(m_db, QStringLiteral("UPDATE refresh_tokens SET rotated_at = ?, successor_hash = ?"
                                      " WHERE token_hash = ? AND rotated_at IS NULL"))
        .bind(nowMs)
        .bind(QString::fromStdString(successorDigest))
        .bind(QString::fromStdString(digest))
        .exec();
}

void SessionStore::markGraceUsed(const std::string& digest, qint64 nowMs) {
    // There is no condition here, so a later call overwrites the earlier time.
    SqlStatement(m_db, QStringLiteral("UPDATE refresh_tokens SET grace_used_at = ? WHERE token_hash = ?"))
        .bind(nowMs)
        .bind(QString::fromStdString(digest))
        .exec();
}

bool SessionStore::wasExchanged(const std::string& digest) const {
    // Also false when no token has this digest.
    return SqlStatement(m_db, QStringLiteral("SELECT 1 FROM refresh_tokens WHERE token_hash = ?"
                                             " AND rotated_at IS NOT NULL"))
        .bind(QString::fromStdString(digest))
        .exec();
}

void SessionStore::forgetExpiredTokens(const QString& sessionId, qint64 nowMs) {
    // Only tokens of this session are deleted; one whose expires_at equals nowMs is kept, because
    // the comparison is strict.
    SqlStatement(m_db, QStringLiteral("DELETE FROM refresh_tokens WHERE session_id = ? AND expires_at < ?"))
        .bind(sessionId)
        .bind(nowMs)
        .exec();
}
