#include "auth/user_accounts.h"

#include "auth/clock.h"
#include "auth/password_hasher.h"
#include "store/database.h"
#include "store/domain_error.h"
#include "store/user_store.h"

#include <algorithm>

UserAccounts::UserAccounts(Database& database, const PasswordHasher& hasher, const Clock& clock)
    : m_database(database), m_hasher(hasher), m_clock(clock) {}

bool UserAccounts::isPlausibleEmail(const QString& email) {
    const auto trimmed = email.trimmed();
    const auto at = trimmed.lastIndexOf(QLatin1Char('@'));
    const bool hasSpace = std::any_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c.isSpace(); });
    return at > 0 && at < trimmed.size() - 1 && !hasSpace && trimmed.size() <= 254;
}

UserAccounts::Outcome UserAccounts::createUser(const QString& email, const std::string& password, bool resetExisting) {
    if (!isPlausibleEmail(email)) {
        throw DomainError::invalid("Not an e-mail address: " + email.toStdString());
    }
    if (password.empty()) {
        throw DomainError::invalid("The password is empty");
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
        return Outcome::PasswordReset;
    });
}
