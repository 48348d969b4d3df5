#pragma once
// Sign-in, token refresh with rotation, sign-out and the check of the access token on every request.

#include "auth/auth_user.h"
#include "store/user_store.h"

#include <QString>
#include <atomic>
#include <chrono>
#include <optional>
#include <semaphore>
#include <string>

class Clock;
class Database;
class PasswordHasher;
class TokenSigner;

class AuthService final {
public:
    static constexpr qint64 kRefreshLifetimeMs = 30LL * 24 * 60 * 60 * 1000;
    // However often it is refreshed, a session ends this long after its sign-in.
    static constexpr qint64 kSessionLifetimeMs = 90LL * 24 * 60 * 60 * 1000;
    // A rotated refresh token works once more within this time, for a client that did not get the first answer or
    // whose two requests refreshed at the same time.
    static constexpr qint64 kReuseGraceMs = 30 * 1000;
    // Failed sign-ins held back within the window: per e-mail from one address, and per address.
    static constexpr int kMaxFailures = 5;
    static constexpr int kMaxAddressFailures = 20;
    static constexpr qint64 kFailureWindowMs = 15 * 60 * 1000;
    // Passwords checked at once, how many sign-ins may wait for a turn and how long. A waiting sign-in holds a
    // request thread that sales need, so beyond these the answer is to come back later.
    static constexpr std::ptrdiff_t kHashSlots = 2;
    static constexpr int kHashWaiters = 2;
    static constexpr std::chrono::milliseconds kHashSlotWait{2000};

    struct Tokens {
        std::string accessToken;
        std::string refreshToken;
        qint64 expiresAtMs;
    };
    struct SignIn {
        Tokens tokens;
        UserRecord user;
    };

    AuthService(Database& database, const PasswordHasher& hasher, const TokenSigner& signer, const Clock& clock);

    // Throws DomainError: Unauthorized for wrong credentials, TooManyAttempts while the e-mail is held back for
    // the address or the address is held back, Unavailable while too many passwords are being checked.
    SignIn login(const QString& email, const std::string& password, const QString& address);
    // Throws DomainError Unauthorized for an unknown, expired or revoked token; a token reused after its grace
    // period, a second time, or after the token it was exchanged for was used also revokes its whole session.
    Tokens refresh(const std::string& refreshToken);
    void logout(const AuthUser& user);
    // Ends the user's other sessions, on other devices; gives how many.
    int logoutOthers(const AuthUser& user);
    // Called at start: when the signing key is not the one the database last saw, every session ends.
    int noteSigningKey();
    std::optional<AuthUser> authenticate(const std::string& accessToken);
    std::optional<UserRecord> user(const AuthUser& user);

private:
    enum class Exchange { Issued, Refused, Revoked };

    // Throws DomainError Unavailable when no slot is free and enough sign-ins wait already, or none frees in time.
    void takeHashSlot();
    std::string openRefreshToken(QSqlDatabase& db, const QString& sessionId, qint64 sessionCreatedAtMs, qint64 nowMs);
    Exchange exchange(QSqlDatabase& db, const std::string& digest, qint64 nowMs, Tokens& tokens);

    Database& m_database;
    const PasswordHasher& m_hasher;
    const TokenSigner& m_signer;
    const Clock& m_clock;
    std::counting_semaphore<> m_hashSlots;
    std::atomic<int> m_hashWaiters{0};
};
