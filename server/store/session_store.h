#pragma once
// Sign-in sessions and their refresh tokens: a session is one family of tokens, each token stored only as its
// digest and marked when it has been exchanged for the next one.

#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <string>

class SessionStore final {
public:
    struct RefreshToken {
        QString sessionId;
        QString userId;
        qint64 sessionCreatedAtMs;
        qint64 expiresAtMs;
        std::optional<qint64> rotatedAtMs;
        bool sessionRevoked;
        // The token it was exchanged for, and whether it was exchanged a second time within the grace period.
        std::optional<std::string> successorDigest;
        bool graceUsed;
    };

    explicit SessionStore(QSqlDatabase db) : m_db(std::move(db)) {}

    QString open(const QString& userId, qint64 nowMs);
    bool isActive(const QString& sessionId, const QString& userId) const;
    void revoke(const QString& sessionId, qint64 nowMs);
    // Ends every session of the user but `keep`; gives how many were ended.
    int revokeAllOf(const QString& userId, qint64 nowMs, const QString& keep = {});
    // Records the digest of the key access tokens are signed with; when another key was recorded before, every
    // session ends, refresh tokens included. Gives how many sessions were ended.
    int noteSigningKey(const std::string& digest, qint64 nowMs);

    void addRefreshToken(const QString& sessionId, const std::string& digest, qint64 nowMs, qint64 expiresAtMs);
    std::optional<RefreshToken> findRefreshToken(const std::string& digest) const;
    // Marks the token as exchanged for `successorDigest`, unless a concurrent exchange did so a moment ago.
    void markRotated(const std::string& digest, const std::string& successorDigest, qint64 nowMs);
    // Marks the second exchange a rotated token is allowed.
    void markGraceUsed(const std::string& digest, qint64 nowMs);
    bool wasExchanged(const std::string& digest) const;
    void forgetExpiredTokens(const QString& sessionId, qint64 nowMs);

private:
    QSqlDatabase m_db;
};
