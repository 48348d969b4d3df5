#include "auth/auth_service.h"

#include "auth/clock.h"
#include "auth/password_hasher.h"
#include "auth/random_bytes.h"
#include "auth/token_signer.h"
#include "store/database.h"
#include "store/domain_error.h"
#include "store/expired_records.h"
#include "store/login_failure_store.h"
#include "store/session_store.h"

#include <QScopeGuard>
#include <algorithm>

static_assert(ExpiredRecords::kLoginFailuresKeptMs >= AuthService::kFailureWindowMs,
              "failed sign-ins are kept as long as they count");

namespace {

DomainError invalidCredentials() {
    return DomainError(DomainError::Kind::Unauthorized, "Invalid email or password").withCode("invalid_credentials");
}

DomainError invalidRefreshToken() {
    return {DomainError::Kind::Unauthorized, "Invalid refresh token"};
}

} // namespace

AuthService::AuthService(Database& database, const PasswordHasher& hasher, const TokenSigner& signer,
                         const Clock& clock)
    : m_database(database), m_hasher(hasher), m_signer(signer), m_clock(clock), m_hashSlots(kHashSlots) {}

AuthService::SignIn AuthService::login(const QString& email, const std::string& password, const QString& address) {
    takeHashSlot();
    const auto releaseSlot = qScopeGuard([this] { m_hashSlots.release(); });
    const qint64 now = m_clock.nowMs();
    const auto key = UserStore::emailKey(email);
    const qint64 windowStart = now - kFailureWindowMs;
    // The attempt counts as failed from the start, in the transaction that checks the count, so that attempts sent
    // at once cannot all pass the check. Attempts are held back per e-mail and address, so that failures elsewhere
    // never keep the owner out, and per address, so that one address cannot try e-mail after e-mail.
    const auto user = m_database.write([&](QSqlDatabase& db) {
        LoginFailureStore failures(db);
        failures.takeTurns(key, address);
        if (failures.countSince(key, address, windowStart) >= kMaxFailures ||
            failures.countFromAddressSince(address, windowStart) >= kMaxAddressFailures) {
            throw DomainError(DomainError::Kind::TooManyAttempts, "Too many failed sign-in attempts; try again later")
                .withCode("too_many_sign_in_attempts");
        }
        failures.record(key, address, now);
        return UserStore(db).findByEmail(email);
    });
    // The hash work is done for unknown e-mails too, so that the answer time does not tell which ones exist.
    const bool valid = user ? m_hasher.verify(user->passwordHash, password) : (m_hasher.verifyNobody(password), false);
    if (!valid) {
        throw invalidCredentials();
    }
    auto refreshToken = m_database.write([&](QSqlDatabase& db) {
        LoginFailureStore(db).clear(key, address);
        const auto sessionId = SessionStore(db).open(user->id, now);
        return std::make_pair(sessionId, openRefreshToken(db, sessionId, now, now));
    });
    auto access = m_signer.issue(user->id, refreshToken.first);
    return {{std::move(access.token), std::move(refreshToken.second), access.expiresAtMs}, *user};
}

void AuthService::takeHashSlot() {
    // Each check of a password takes much memory and CPU: few run at once, and a sign-in that finds none free soon
    // is asked to come back rather than left waiting.
    if (m_hashSlots.try_acquire()) {
        return;
    }
    const auto busy = [] {
        return DomainError(DomainError::Kind::Unavailable, "Too many sign-ins at once; try again in a moment")
            .withCode("server_busy");
    };
    if (m_hashWaiters.fetch_add(1) >= kHashWaiters) {
        --m_hashWaiters;
        throw busy();
    }
    const bool taken = m_hashSlots.try_acquire_for(kHashSlotWait);
    --m_hashWaiters;
    if (!taken) {
        throw busy();
    }
}

AuthService::Tokens AuthService::refresh(const std::string& refreshToken) {
    const qint64 now = m_clock.nowMs();
    const auto digest = RandomBytes::digest(refreshToken);
    Tokens tokens;
    // A revocation must be committed even though the request fails, so the outcome is returned, not thrown.
    const auto outcome = m_database.write([&](QSqlDatabase& db) { return exchange(db, digest, now, tokens); });
    if (outcome != Exchange::Issued) {
        throw invalidRefreshToken();
    }
    return tokens;
}

AuthService::Exchange AuthService::exchange(QSqlDatabase& db, const std::string& digest, qint64 nowMs, Tokens& tokens) {
    SessionStore sessions(db);
    const auto stored = sessions.findRefreshToken(digest);
    if (!stored || stored->sessionRevoked || stored->expiresAtMs <= nowMs ||
        stored->sessionCreatedAtMs + kSessionLifetimeMs <= nowMs) {
        return Exchange::Refused;
    }
    if (stored->rotatedAtMs) {
        // A token already exchanged is honoured once more within the grace period, for a client that did not get
        // the answer to its exchange, and only while the token it was exchanged for is unused. Any other reuse
        // means the token leaked or was copied: end the whole session.
        const bool withinGrace = nowMs - *stored->rotatedAtMs <= kReuseGraceMs;
        const bool successorUnused = stored->successorDigest && !sessions.wasExchanged(*stored->successorDigest);
        if (!withinGrace || stored->graceUsed || !successorUnused) {
            sessions.revoke(stored->sessionId, nowMs);
            return Exchange::Revoked;
        }
        sessions.markGraceUsed(digest, nowMs);
    }
    sessions.forgetExpiredTokens(stored->sessionId, nowMs);
    tokens.refreshToken = openRefreshToken(db, stored->sessionId, stored->sessionCreatedAtMs, nowMs);
    if (!stored->rotatedAtMs) {
        sessions.markRotated(digest, RandomBytes::digest(tokens.refreshToken), nowMs);
    }
    auto access = m_signer.issue(stored->userId, stored->sessionId);
    tokens.accessToken = std::move(access.token);
    tokens.expiresAtMs = access.expiresAtMs;
    return Exchange::Issued;
}

std::string AuthService::openRefreshToken(QSqlDatabase& db, const QString& sessionId, qint64 sessionCreatedAtMs,
                                          qint64 nowMs) {
    auto token = RandomBytes::base64Url(32);
    const auto expiresAtMs = std::min(nowMs + kRefreshLifetimeMs, sessionCreatedAtMs + kSessionLifetimeMs);
    SessionStore(db).addRefreshToken(sessionId, RandomBytes::digest(token), nowMs, expiresAtMs);
    return token;
}

void AuthService::logout(const AuthUser& user) {
    const qint64 now = m_clock.nowMs();
    m_database.write([&](QSqlDatabase& db) { SessionStore(db).revoke(user.sessionId, now); });
}

int AuthService::logoutOthers(const AuthUser& user) {
    const qint64 now = m_clock.nowMs();
    return m_database.write(
        [&](QSqlDatabase& db) { return SessionStore(db).revokeAllOf(user.id, now, user.sessionId); });
}

int AuthService::noteSigningKey() {
    const qint64 now = m_clock.nowMs();
    return m_database.write(
        [&](QSqlDatabase& db) { return SessionStore(db).noteSigningKey(m_signer.keyDigest(), now); });
}

std::optional<AuthUser> AuthService::authenticate(const std::string& accessToken) {
    const auto claims = m_signer.verify(accessToken);
    if (!claims) {
        return std::nullopt;
    }
    const bool active =
        m_database.read([&](QSqlDatabase& db) { return SessionStore(db).isActive(claims->sessionId, claims->userId); });
    if (!active) {
        return std::nullopt;
    }
    return AuthUser{claims->userId, claims->sessionId};
}

std::optional<UserRecord> AuthService::user(const AuthUser& user) {
    return m_database.read([&](QSqlDatabase& db) { return UserStore(db).findById(user.id); });
}
