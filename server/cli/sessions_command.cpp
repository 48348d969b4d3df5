#include "cli/sessions_command.h"

#include "cli/account_storage.h"
#include "cli/argument_list.h"
#include "cli/create_user_command.h"
#include "cli/usage_error.h"

#include <cstdio>

QString SessionsCommand::help() {
    return QStringLiteral(
        "Usage: tallyvane-server sessions revoke --email EMAIL [--data DIR] [--db URL]\n"
        "\n"
        "Ends every session of a user: their access and refresh tokens stop working on every device at once,\n"
        "and they sign in again. Servers running on the database need no restart.\n"
        "\n"
        "  --email EMAIL  the user whose sessions end\n"
        "  --data DIR     data folder (default: the user's data folder for tallyvane-server)\n"
        "  --db URL       sqlite:PATH (default: tallyvane.db in the data folder) or postgres:CONNINFO\n");
}

int SessionsCommand::run(const QStringList& arguments) {
    const auto action = arguments.value(0);
    if (action == QStringLiteral("--help")) {
        std::fputs(help().toUtf8().constData(), stdout);
        return 0;
    }
    if (action != QStringLiteral("revoke")) {
        throw UsageError(action.isEmpty() ? "sessions needs an action: revoke"
                                          : "unknown sessions action '" + action.toStdString() + "'");
    }
    const ArgumentList args(arguments.mid(1), {QStringLiteral("email"), QStringLiteral("data"), QStringLiteral("db")},
                            {});
    if (args.has(QStringLiteral("help"))) {
        std::fputs(help().toUtf8().constData(), stdout);
        return 0;
    }
    const auto email = CreateUserCommand::requiredEmail(args);
    AccountStorage storage(args, PasswordHasher::Cost::minimal());
    const int ended = storage.accounts().endSessions(email);
    std::printf("Ended %d session(s) of %s\n", ended, email.trimmed().toUtf8().constData());
    return 0;
}
