/*
 * Dispatches on the first argument to the matching command's run, passing it the remaining
 * arguments, and answers top-level help itself. Commands signal a bad command line by throwing
 * UsageError and other failures by throwing other exceptions. Both are caught here, printed on
 * standard error with the program's prefix and turned into exit codes. As a result, run returns an
 * exit code rather than letting a std::exception escape.
 */
#include "cli/command_line.h"

#include "cli/backup_command.h"
#include "cli/create_user_command.h"
#include "cli/delete_user_command.h"
#include "cli/records_command.h"
#include "cli/restore_command.h"
#include "cli/seed_demo_command.h"
#include "cli/serve_command.h"
#include "cli/sessions_command.h"
#include "cli/usage_error.h"

#include <cstdio>
#include <exception>

namespace {

// Usage errors exit with 2 and other failures with 1, so a script can tell a wrong invocation from
// a failed operation.
constexpr int kUsageExit = 2;
constexpr int kFailureExit = 1;

void complain(const char* what) {
    std::fprintf(stderr, "tallyvane-server: %s\n", what);
}

} // namespace

QString CommandLine::help() {
    return QStringLiteral("Usage: tallyvane-server COMMAND [OPTIONS]\n"
                          "\n"
                          "Commands:\n"
                          "  serve         run the backend\n"
                          "  create-user   add a user, or set a new password with --reset-password\n"
                          "  sessions      end every session of a user (sessions revoke --email EMAIL)\n"
                          "  delete-user   delete a user, handing their workshops to another with --transfer-to\n"
                          "  seed-demo     make a demo account with a workshop, stock, clients and sales\n"
                          "  backup        copy a SQLite database while it is in use\n"
                          "  restore       put a backup in place of a SQLite database\n"
                          "  records       verify the billing records, or export them as XML files\n"
                          "\n"
                          "Run 'tallyvane-server COMMAND --help' for the options of a command.\n");
}

int CommandLine::run(const QStringList& arguments) {
    // value(0) gives an empty string when no arguments were given, which falls through to the "no
    // command given" error; mid(1) is then empty too.
    const auto command = arguments.value(0);
    const auto rest = arguments.mid(1);
    try {
        // Both "--help" and "help" print this overview; a command's own help is reached as
        // "COMMAND --help".
        if (command == QStringLiteral("--help") || command == QStringLiteral("help")) {
            std::fputs(help().toUtf8().constData(), stdout);
            return 0;
        }
        if (command == QStringLiteral("serve")) {
            return ServeCommand::run(rest);
        }
        if (command == QStringLiteral("create-user")) {
            return CreateUserCommand::run(rest);
        }
        if (command == QStringLiteral("sessions")) {
            return SessionsCommand::run(rest);
        }
        if (command == QStringLiteral("delete-user")) {
            return DeleteUserCommand::run(rest);
        }
        if (command == QStringLiteral("seed-demo")) {
            return SeedDemoCommand::run(rest);
        }
        if (command == QStringLiteral("backup")) {
            return BackupCommand::run(rest);
        }
        if (command == QStringLiteral("restore")) {
            return RestoreCommand::run(rest);
        }
        if (command == QStringLiteral("records")) {
            return RecordsCommand::run(rest);
        }
        throw UsageError(command.isEmpty() ? "no command given" : "unknown command '" + command.toStdString() + "'");
    } catch (const UsageError& error) {
        complain(error.what());
        std::fputs("Run 'tallyvane-server --help' for usage.\n", stderr);
        return kUsageExit;
    } catch (const std::exception& error) {
        complain(error.what());
        return kFailureExit;
    }
}
