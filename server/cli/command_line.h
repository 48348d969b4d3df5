#pragma once
// The tallyvane-server command line: picks the command, prints help, and turns failures into a message on standard
// error and an exit code (2 for a bad command line, 1 for a failure while running).

#include <QString>
#include <QStringList>

class CommandLine final {
public:
    // `arguments` without the program name.
    static int run(const QStringList& arguments);
    static QString help();
};
