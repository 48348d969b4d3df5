#include "auth/user_accounts.h"

#include "auth/clock.h"
#include "auth/password_hasher.h"
#include "store/database.h"
#include "store/domain_error.h"
#include "store/session_store.h"
#include "store/user_store.h"
#include "store/workshop_store.h"

#include <algorithm>

UserAccounts::UserAccounts(Database& database, const PasswordHasher& hasher, const Clock& clock)
    : m_database(database), m_hasher(hasher), m_clock(clock) {}

namespace {

UserRecord requireUser(UserStore& users, const QString& email) {
    auto user = users.findByEmail(email);
    if (!user) {
        throw DomainError::notFound("User " + email.trimmed().toStdString());
    }
    return *std::move(user);
}

} // namespace

bool UserAccounts::isPlausibleEmail(const QString& email) {
    const auto trimmed = email.trimmed();
    const auto at = trimmed.indexOf(QLatin1Char('@'));
    const bool oneAt = at == trimmed.lastIndexOf(QLatin1Char('@'));
    const bool printable =
        std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c.isPrint() && !c.isSpace(); });
    return at > 0 && at < trimmed.size() - 1 && oneAt && printable && trimmed.size() <= 254;
}

UserAccounts::Outcome UserAccounts::createUser(const QString& email, const std::string& password, bool resetExisting) {
    if (!isPlausibleEmail(email)) {
        throw DomainError::invalid("Not an e-mail address: " + email.toStdString());
    }
    if (QString::fromStdString(password).size() < kMinPasswordLength) {
        throw DomainError::invalid("The password must have at least " + std::to_string(kMinPasswordLength) +
                                   " characters");
    }
    const auto hash = m_hasher.hash(password);
    const qint64 now = m_clock.nowMs();
    return m_database.write([&](QSqlDatabase& db) {
        UserStore users(db);
        const auto existing = users.findByEmail(email);
        if (!existing) {
            users.create(email, hash, now);
            return Outcome::Created;
        }
        if (!resetExisting) {
            throw DomainError::conflict("A user with the e-mail " + email.trimmed().toStdString() +
                                        " already exists (use --reset-password to set a new password)");
        }
        users.setPasswordHash(existing->id, hash);
        SessionStore(db).revokeAllOf(existing->id, now);
        return Outcome::PasswordReset;
    });
}

int UserAccounts::endSessions(const QString& email) {
    const qint64 now = m_clock.nowMs();
    return m_database.write([&](QSqlDatabase& db) {
        UserStore users(db);
        return SessionStore(db).revokeAllOf(requireUser(users, email).id, now);
    });
}

int UserAccounts::deleteUser(const QString& email, const std::optional<QString>& transferTo) {
    const qint64 now = m_clock.nowMs();
    return m_database.write([&](QSqlDatabase& db) {
        UserStore users(db);
        WorkshopStore workshops(db);
        const auto user = requireUser(users, email);
        const auto owned = static_cast<int>(workshops.listForOwner(user.id).size());
        if (owned > 0 && !transferTo) {
            throw DomainError::conflict(email.trimmed().toStdString() + " owns " + std::to_string(owned) +
                                        " workshop(s); say who takes them over with --transfer-to EMAIL");
        }
        if (owned > 0) {
            const auto heir = requireUser(users, *transferTo);
            if (heir.id == user.id) {
                throw DomainError::invalid("The workshops cannot be transferred to the user being deleted");
            }
            workshops.transferAll(user.id, heir.id);
        }
        SessionStore(db).revokeAllOf(user.id, now);
        users.retire(user.id);
        return owned;
    });
}
