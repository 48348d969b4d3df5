#pragma once
// The database schema as numbered steps; the steps not yet recorded in schema_migrations run at start, each in its
// own transaction.

#include <QStringList>
#include <vector>

class Database;

class SchemaMigrations final {
public:
    struct Step {
        int version;
        QStringList statements;
    };

    static const std::vector<Step>& steps();
    // Brings the database up to the newest version; safe to run from several processes at once.
    static void apply(Database& database, qint64 nowMs);
    static int currentVersion(Database& database);
};
