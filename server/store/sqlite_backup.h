#pragma once
// Copies of a SQLite database: a consistent copy taken while servers keep writing (VACUUM INTO reads one snapshot),
// and putting such a copy back in place of the database. Copies hold password hashes, so they are made mode 0600.

#include <QString>
#include <optional>

class SqliteBackup final {
public:
    // What a restored database holds, for the operator to recognise it.
    struct Contents {
        int schemaVersion;
        qint64 workshops;
        qint64 items;
        qint64 sales;
        qint64 invoices;
    };
    struct Restored {
        Contents contents;
        // The copy of the database as it was, when there was one.
        std::optional<QString> previous;
    };

    // Writes a copy of the database to `target`, which must not exist yet; it appears under that name only once it
    // is complete and on disk. Throws std::runtime_error.
    static void copy(const QString& databasePath, const QString& target);
    // Replaces the database with a private copy of `source` (its -wal included), after checking that copy is a
    // sound tallyvane-server database this build can serve; the file checked is the file put in place. The database
    // as it was is kept first as a copy beside it. The caller makes sure no server is running (SqliteInUseLock).
    // Throws std::runtime_error naming what is wrong in an operator's words.
    static Restored replace(const QString& databasePath, const QString& source);

private:
    // Copies `source` into the empty file `incoming` and checks the copy; errors name `source`.
    static Contents checkedCopy(const QString& source, const QString& incoming);
    static Contents verify(const QString& copy, const QString& source);
};
