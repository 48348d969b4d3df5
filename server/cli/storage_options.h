#pragma once
// Where a command keeps its data: the data folder (--data, else the user's data folder for tallyvane-server), the
// database (--db, else a SQLite file in the data folder) and the token signing key (a file in the data folder).

#include "cli/argument_list.h"
#include "store/database_url.h"

#include <QString>

struct StorageOptions {
    QString dataDir;
    DatabaseUrl database;
    QString tokenSecretPath;

    // Creates the data folder (mode 0700) when it is missing; throws UsageError for a bad --db and
    // std::runtime_error when the folder cannot be made.
    static StorageOptions resolve(const ArgumentList& arguments);
    static QString defaultDataDir();
};
