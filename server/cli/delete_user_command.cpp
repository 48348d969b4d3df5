/*
 * Implements delete-user: it checks --email with the create-user helper and --transfer-to for a
 * plausible address, then opens the account storage and calls UserAccounts::deleteUser. It prints
 * the deleted e-mail and, when workshops moved, how many went to whom.
 */
#include "cli/delete_user_command.h"

#include "cli/account_storage.h"
#include "cli/argument_list.h"
#include "cli/create_user_command.h"
#include "cli/usage_error.h"

#include <cstdio>

QString DeleteUserCommand::help() {
    return QStringLiteral(
        "Usage: tallyvane-server delete-user --email EMAIL [--transfer-to EMAIL] [--data DIR] [--db URL]\n"
        "\n"
        "Ends every session of a user and deletes the account: it can no longer sign in, and its e-mail is free\n"
        "for a new account. The sales and stock changes the user recorded stay in the books. A user who owns\n"
        "workshops is refused unless --transfer-to names the existing user who takes them over.\n"
        "\n"
        "  --email EMAIL        the user to delete\n"
        "  --transfer-to EMAIL  the user who becomes the owner of the deleted user's workshops\n"
        "  --data DIR           data folder (default: the user's data folder for tallyvane-server)\n"
        "  --db URL             sqlite:PATH (default: tallyvane.db in the data folder) or postgres:CONNINFO\n");
}

int DeleteUserCommand::run(const QStringList& arguments) {
    const ArgumentList args(
        arguments,
        {QStringLiteral("email"), QStringLiteral("transfer-to"), QStringLiteral("data"), QStringLiteral("db")}, {});
    if (args.has(QStringLiteral("help"))) {
        std::fputs(help().toUtf8().constData(), stdout);
        return 0;
    }
    const auto email = CreateUserCommand::requiredEmail(args);
    const auto transferTo = args.value(QStringLiteral("transfer-to"));
    // Only the form of the address is checked here, before the database is opened.
    if (transferTo && !UserAccounts::isPlausibleEmail(*transferTo)) {
        throw UsageError("--transfer-to '" + transferTo->toStdString() + "' is not an e-mail address");
    }
    // This command passes no password to the accounts, so the lowest hashing cost is chosen.
    AccountStorage storage(args, PasswordHasher::Cost::minimal());
    const int transferred = storage.accounts().deleteUser(email, transferTo);
    std::printf("Deleted user %s\n", email.trimmed().toUtf8().constData());
    // A positive count implies --transfer-to was given, since without it an owner of workshops is
    // refused; transferTo is dereferenced on that ground.
    if (transferred > 0) {
        std::printf("%d workshop(s) now belong to %s\n", transferred, transferTo->trimmed().toUtf8().constData());
    }
    return 0;
}
