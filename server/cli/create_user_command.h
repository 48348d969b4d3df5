#pragma once
// "tallyvane-server create-user": adds an account, or with --reset-password gives an existing one a new password.
// The password comes from standard input when that is not a terminal; otherwise one is generated and printed.

#include <QString>
#include <QStringList>

#include <string>

class ArgumentList;

class CreateUserCommand final {
public:
    static QString help();
    // Returns the process exit code; throws UsageError for a bad command line.
    static int run(const QStringList& arguments);
    // The checked --email of an account command; throws UsageError when it is missing or not an address.
    static QString requiredEmail(const ArgumentList& args);
    // Standard input without one trailing newline, or a generated password when it is a terminal; throws
    // UsageError when standard input gave an empty password. Also readies libsodium for hashing it.
    static std::string readPassword(bool& generated);
};
