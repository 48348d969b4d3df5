#pragma once
// Copies of a SQLite database: a consistent copy taken while servers keep writing (VACUUM INTO reads one snapshot),
// and putting such a copy back in place of the database. Copies hold password hashes, so they are made mode 0600.

#include <QString>
#include <optional>

class SqliteBackup final {
public:
    // Writes a copy of the database to `target`, which must not exist yet; it appears under that name only once it
    // is complete and on disk. Throws std::runtime_error.
    static void copy(const QString& databasePath, const QString& target);
    // Checks that `source` is a sound tallyvane-server database that this build can serve; throws
    // std::runtime_error naming what is wrong.
    static void verify(const QString& source);
    // Replaces the database with `source` after verifying it. The database as it was is kept first as a copy
    // beside it, whose name is returned. The caller makes sure no server is running (SqliteInUseLock).
    static std::optional<QString> replace(const QString& databasePath, const QString& source);
};
