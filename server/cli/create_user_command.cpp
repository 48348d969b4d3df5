/*
 * Implements create-user and two helpers the other account commands share: requiredEmail checks
 * --email, and readPassword reads standard input or generates a password when input is a terminal.
 * run checks the e-mail and obtains the password before opening storage, so a bad command line
 * fails before the database is touched. It then calls UserAccounts::createUser and prints the
 * outcome, showing the password only when it was generated.
 */
#include "cli/create_user_command.h"

#include "auth/random_bytes.h"
#include "auth/user_accounts.h"
#include "cli/account_storage.h"
#include "cli/argument_list.h"
#include "cli/usage_error.h"

#include <cstdio>
#include <iostream>
#include <iterator>
#include <sodium.h>
#include <stdexcept>
#include <unistd.h>

QString CreateUserCommand::help() {
    return QStringLiteral(
        "Usage: tallyvane-server create-user --email EMAIL [--data DIR] [--db URL] [--reset-password]\n"
        "\n"
        "Creates a user. The password is read from standard input when it is not a terminal (one trailing\n"
        "newline is dropped); otherwise a password is generated and printed. Passwords have at least 8 characters.\n"
        "\n"
        "  --email EMAIL       the user's e-mail, used to sign in\n"
        "  --data DIR          data folder (default: the user's data folder for tallyvane-server)\n"
        "  --db URL            sqlite:PATH (default: tallyvane.db in the data folder) or postgres:CONNINFO\n"
        "  --reset-password    when the e-mail already has an account, set its password instead of failing;\n"
        "                      every session of the user ends, on every device\n");
}

QString CreateUserCommand::requiredEmail(const ArgumentList& args) {
    const auto email = args.value(QStringLiteral("email"));
    if (!email || email->isEmpty()) {
        throw UsageError("--email is required");
    }
    if (!UserAccounts::isPlausibleEmail(*email)) {
        throw UsageError("'" + email->toStdString() + "' is not an e-mail address");
    }
    return *email;
}

std::string CreateUserCommand::readPassword(bool& generated) {
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium could not be initialised");
    }
    // A terminal on standard input means no password was piped in, so one is generated instead of
    // prompting.
    generated = ::isatty(STDIN_FILENO) != 0;
    if (generated) {
        return RandomBytes::base64Url(18);
    }
    // Reads standard input to end of file, so the whole stream, inner newlines included, becomes
    // the password.
    std::string password((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    // Only one line ending is dropped: "secret\r\n" becomes "secret", while "secret\n\n" keeps one
    // newline.
    if (!password.empty() && password.back() == '\n') {
        password.pop_back();
        if (!password.empty() && password.back() == '\r') {
            password.pop_back();
        }
    }
    // Only an empty input is refused here; a password below the minimum length is left to
    // createUser.
    if (password.empty()) {
        throw UsageError("the password read from standard input is empty");
    }
    return password;
}

int CreateUserCommand::run(const QStringList& arguments) {
    const ArgumentList args(arguments, {QStringLiteral("email"), QStringLiteral("data"), QStringLiteral("db")},
                            {QStringLiteral("reset-password")});
    if (args.has(QStringLiteral("help"))) {
        std::fputs(help().toUtf8().constData(), stdout);
        return 0;
    }
    const QString email = requiredEmail(args);
    bool generated = false;
    const auto password = readPassword(generated);
    AccountStorage storage(args, PasswordHasher::Cost::interactive());
    const auto outcome = storage.accounts().createUser(email, password, args.has(QStringLiteral("reset-password")));
    // The e-mail is shown trimmed, while createUser received it untrimmed.
    const auto shownEmail = email.trimmed().toStdString();
    std::cout << (outcome == UserAccounts::Outcome::Created ? "Created user " : "New password set for ") << shownEmail
              << "\n";
    if (generated) {
        std::cout << "Password: " << password << "\n";
    }
    return 0;
}
