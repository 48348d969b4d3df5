#pragma once
// The operator's side of accounts: creating a user, or giving an existing one a new password.

#include <QString>
#include <string>

class Clock;
class Database;
class PasswordHasher;

class UserAccounts final {
public:
    enum class Outcome { Created, PasswordReset };

    UserAccounts(Database& database, const PasswordHasher& hasher, const Clock& clock);

    static bool isPlausibleEmail(const QString& email);

    // Throws DomainError: Invalid for a malformed e-mail or an empty password, Conflict when the e-mail is taken
    // and `resetExisting` is false.
    Outcome createUser(const QString& email, const std::string& password, bool resetExisting);

private:
    Database& m_database;
    const PasswordHasher& m_hasher;
    const Clock& m_clock;
};
