/*
 * Implements restore: it resolves a SQLite database, takes an exclusive in-use lock on it and
 * calls SqliteBackup::replace with the absolute backup path. It then prints the counts and schema
 * version of what was restored, and where the earlier database was kept.
 */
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
        "Replaces a SQLite database with a backup made by 'tallyvane-server backup', or with a copy of a data\n"
        "folder's tallyvane.db (its tallyvane.db-wal beside it is read too). The backup is copied, the copy is\n"
        "checked (integrity, tables, schema version) and that copy is put in place. Stop every server that\n"
        "uses the database first. The database as it was is kept beside it as\n"
        "tallyvane.db.before-restore-YYYYMMDD-HHMMSS[-N]. For PostgreSQL use pg_restore (see docs/operations.md).\n"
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
    // An empty "--from=" is treated like a missing one.
    if (!source || source->isEmpty()) {
        throw UsageError("--from is required");
    }
    const auto storage = StorageOptions::resolve(args);
    // Anything but SQLite is a usage error with exit code 2, raised before the lock is taken or
    // any file is touched.
    if (storage.database.kind != DatabaseUrl::Kind::Sqlite) {
        throw UsageError("restore replaces SQLite databases; restore PostgreSQL with pg_restore");
    }
    // Taken before anything is replaced and released only when run returns, so replace runs while
    // the lock is held.
    const SqliteInUseLock lock(storage.database.location, SqliteInUseLock::Mode::Exclusive);
    // Made absolute so the message names the backup wherever the command was run from.
    const auto from = QFileInfo(*source).absoluteFilePath();
    const auto restored = SqliteBackup::replace(storage.database.location, from);
    const auto& contents = restored.contents;
    std::printf("Restored %s from %s\n", storage.database.location.toUtf8().constData(), from.toUtf8().constData());
    std::printf("It holds %lld workshops, %lld items, %lld sales and %lld invoices (schema version %d)\n",
                static_cast<long long>(contents.workshops), static_cast<long long>(contents.items),
                static_cast<long long>(contents.sales), static_cast<long long>(contents.invoices),
                contents.schemaVersion);
    // The kept copy's name is printed only when replace gives one, so the operator knows where the
    // earlier database went.
    if (restored.previous) {
        std::printf("The database as it was is kept as %s\n", restored.previous->toUtf8().constData());
    }
    return 0;
}
