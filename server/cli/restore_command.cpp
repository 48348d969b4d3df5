#include "cli/restore_command.h"

#include "cli/argument_list.h"
#include "cli/storage_options.h"
#include "cli/usage_error.h"
#include "store/sqlite_backup.h"
#include "store/sqlite_in_use_lock.h"

#include <QFileInfo>
#include <cstdio>

QString RestoreCommand::help() {
    return QStringLiteral(
        "Usage: tallyvane-server restore --from FILE [--data DIR] [--db URL]\n"
        "\n"
        "Replaces a SQLite database with a backup made by 'tallyvane-server backup'. Stop every server that\n"
        "uses the database first. The database as it was is kept beside it as\n"
        "tallyvane.db.before-restore-YYYYMMDD-HHMMSS. For PostgreSQL use pg_restore (see docs/operations.md).\n"
        "\n"
        "  --from FILE  the backup to restore\n"
        "  --data DIR   data folder (default: the user's data folder for tallyvane-server)\n"
        "  --db URL     sqlite:PATH (default: tallyvane.db in the data folder)\n");
}

int RestoreCommand::run(const QStringList& arguments) {
    const ArgumentList args(arguments, {QStringLiteral("from"), QStringLiteral("data"), QStringLiteral("db")}, {});
    if (args.has(QStringLiteral("help"))) {
        std::fputs(help().toUtf8().constData(), stdout);
        return 0;
    }
    const auto source = args.value(QStringLiteral("from"));
    if (!source || source->isEmpty()) {
        throw UsageError("--from is required");
    }
    const auto storage = StorageOptions::resolve(args);
    if (storage.database.kind != DatabaseUrl::Kind::Sqlite) {
        throw UsageError("restore replaces SQLite databases; restore PostgreSQL with pg_restore");
    }
    const SqliteInUseLock lock(storage.database.location, SqliteInUseLock::Mode::Exclusive);
    const auto previous = SqliteBackup::replace(storage.database.location, QFileInfo(*source).absoluteFilePath());
    std::printf("Restored %s from %s\n", storage.database.location.toUtf8().constData(),
                QFileInfo(*source).absoluteFilePath().toUtf8().constData());
    if (previous) {
        std::printf("The database as it was is kept as %s\n", previous->toUtf8().constData());
    }
    return 0;
}
