#pragma once
// The operator's side of accounts: creating a user, giving an existing one a new password, ending a user's sessions
// and deleting a user.

#include <QString>
#include <optional>
#include <string>

class Clock;
class Database;
class PasswordHasher;

class UserAccounts final {
public:
    enum class Outcome { Created, PasswordReset };
    static constexpr int kMinPasswordLength = 8;

    UserAccounts(Database& database, const PasswordHasher& hasher, const Clock& clock);

    static bool isPlausibleEmail(const QString& email);

    // Throws DomainError: Invalid for a malformed e-mail or a password shorter than the minimum, Conflict when the
    // e-mail is taken and `resetExisting` is false. A new password ends every session of the user.
    Outcome createUser(const QString& email, const std::string& password, bool resetExisting);
    // Ends every session of the user, refresh and access tokens alike; gives how many. Throws DomainError NotFound.
    int endSessions(const QString& email);
    // Ends the user's sessions and deletes the account; its e-mail can then be given to a new one. The user's
    // workshops go to `transferTo`; without it, a user who owns workshops is refused (Conflict). What the user
    // recorded (sales, stock changes) stays, as the books require. Gives how many workshops changed hands.
    int deleteUser(const QString& email, const std::optional<QString>& transferTo);

private:
    Database& m_database;
    const PasswordHasher& m_hasher;
    const Clock& m_clock;
};
