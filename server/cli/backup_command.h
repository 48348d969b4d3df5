#pragma once
// "tallyvane-server backup --to FILE": a consistent copy of a SQLite database, taken while servers keep running.

#include <QString>
#include <QStringList>

class BackupCommand final {
public:
    static QString help();
    // Returns the process exit code; throws UsageError for a bad command line.
    static int run(const QStringList& arguments);
};
