#pragma once
// "tallyvane-server sessions revoke --email EMAIL": ends every session of a user, on every device, so that a lost or
// shared device no longer reaches the account; the user signs in again.

#include <QString>
#include <QStringList>

class SessionsCommand final {
public:
    static QString help();
    // Returns the process exit code; throws UsageError for a bad command line.
    static int run(const QStringList& arguments);
};
