#pragma once
// Keeps the access and refresh tokens in the secure store and hands out an access token, refreshed first when it
// expires within five minutes. Concurrent callers share one refresh, since the backend rotates refresh tokens.

#include <QDateTime>
#include <QString>

#include <qcorotask.h>

#include <functional>
#include <optional>

class TokenManager final {
public:
    TokenManager() = delete;

    // None when no token can be had; the refresh never fails the call.
    static QCoro::Task<std::optional<QString>> getAccessToken();
    static QCoro::Task<> storeTokens(QString accessToken, QString refreshToken);
    static QCoro::Task<> clearTokens();

    // True when the token must be refreshed before use: missing, unreadable, without "exp", or expiring within
    // 300 seconds.
    static bool isTokenExpiredOrNearExpiry(const std::optional<QString>& token);
    // The new access token, or none when no refresh succeeded; the store is left as it was then.
    static QCoro::Task<std::optional<QString>> refreshAccessToken();

    using Clock = std::function<QDateTime()>;
    // Replaces the wall clock the expiry is judged by; an empty clock restores it.
    static void setClock(Clock clock);
};
