#pragma once
// The database schema as numbered steps; the steps not yet recorded in schema_migrations run at start, each in its
// own transaction.

#include <QSqlDatabase>
#include <QStringList>
#include <vector>

class Database;

class SchemaMigrations final {
public:
    struct Step {
        int version;
        // Run on both engines, after the engine's own below.
        QStringList statements;
        QStringList sqliteOnly = {};
        QStringList postgresOnly = {};
        // On SQLite the step rebuilds a table that others refer to, which needs foreign keys off (they can only be
        // turned off outside a transaction); the references are checked before the step commits.
        bool rebuildsTables = false;
        // Runs last, in the step's transaction: what the server's own rules compute for rows already stored.
        void (*fill)(QSqlDatabase& db, qint64 nowMs) = nullptr;
    };

    static const std::vector<Step>& steps();
    // Brings the database up to the newest version; safe to run from several processes at once.
    static void apply(Database& database, qint64 nowMs);
    static int currentVersion(Database& database);
    // The tables a database holds once every step up to `version` has run.
    static QStringList tablesUpTo(int version);
};
