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
        qint64 expiresAtMs;
        std::optional<qint64> rotatedAtMs;
        bool sessionRevoked;
    };

    explicit SessionStore(QSqlDatabase db) : m_db(std::move(db)) {}

    QString open(const QString& userId, qint64 nowMs);
    bool isActive(const QString& sessionId, const QString& userId) const;
    void revoke(const QString& sessionId, qint64 nowMs);

    void addRefreshToken(const QString& sessionId, const std::string& digest, qint64 nowMs, qint64 expiresAtMs);
    std::optional<RefreshToken> findRefreshToken(const std::string& digest) const;
    // Marks the token as exchanged, unless a concurrent exchange did so a moment ago.
    void markRotated(const std::string& digest, qint64 nowMs);
    void forgetExpiredTokens(const QString& sessionId, qint64 nowMs);

private:
    QSqlDatabase m_db;
};
