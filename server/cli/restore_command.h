#pragma once
// "tallyvane-server restore --from FILE": puts a backup in place of a SQLite database while no server runs on it,
// keeping the database as it was beside it.

#include <QString>
#include <QStringList>

class RestoreCommand final {
public:
    static QString help();
    // Returns the process exit code; throws UsageError for a bad command line.
    static int run(const QStringList& arguments);
};
