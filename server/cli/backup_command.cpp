/*
 * Implements the backup command: it parses --to, --data and --db, resolves the database through
 * StorageOptions and refuses anything but SQLite. It then hands the source location and the
 * absolute target path to SqliteBackup::copy and reports the size of what was written.
 */
#include "cli/backup_command.h"

#include "cli/argument_list.h"
#include "cli/storage_options.h"
#include "cli/usage_error.h"
#include "store/sqlite_backup.h"

#include <QFileInfo>
#include <cstdio>

QString BackupCommand::help() {
    return QStringLiteral(
        "Usage: tallyvane-server backup --to FILE [--data DIR] [--db URL]\n"
        "\n"
        "Writes a consistent copy of a SQLite database to FILE (mode 0600) while servers keep running.\n"
        "FILE must not exist yet. For PostgreSQL use pg_dump (see docs/operations.md).\n"
        "\n"
        "  --to FILE    where the copy goes\n"
        "  --data DIR   data folder (default: the user's data folder for tallyvane-server)\n"
        "  --db URL     sqlite:PATH (default: tallyvane.db in the data folder)\n");
}

int BackupCommand::run(const QStringList& arguments) {
    const ArgumentList args(arguments, {QStringLiteral("to"), QStringLiteral("data"), QStringLiteral("db")}, {});
    if (args.has(QStringLiteral("help"))) {
        std::fputs(help().toUtf8().constData(), stdout);
        return 0;
    }
    const auto target = args.value(QStringLiteral("to"));
    // An empty value, as in "--to=", counts as missing.
    if (!target || target->isEmpty()) {
        throw UsageError("--to is required");
    }
    const auto storage = StorageOptions::resolve(args);
    if (storage.database.kind != DatabaseUrl::Kind::Sqlite) {
        throw UsageError("backup copies SQLite databases; back up PostgreSQL with pg_dump");
    }
    // Made absolute so that the message and the size lookup name the same file whatever the
    // working directory.
    const auto path = QFileInfo(*target).absoluteFilePath();
    SqliteBackup::copy(storage.database.location, path);
    // The size is read back from the written file after copy has returned.
    std::printf("Backup written to %s (%lld bytes)\n", path.toUtf8().constData(),
                static_cast<long long>(QFileInfo(path).size()));
    return 0;
}
