#pragma once
// "tallyvane-server delete-user --email EMAIL [--transfer-to EMAIL]": ends a user's sessions and deletes the account.
// A user who owns workshops is only deleted when the operator names who takes them over.

#include <QString>
#include <QStringList>

class DeleteUserCommand final {
public:
    static QString help();
    // Returns the process exit code; throws UsageError for a bad command line.
    static int run(const QStringList& arguments);
};
