// tallyvane-server: the backend of Tallyvane. The commands live in cli/.
#include "cli/command_line.h"

#include <QCoreApplication>

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationName(QStringLiteral("tallyvane-server"));
    // QtSql loads its drivers through the application object.
    QCoreApplication app(argc, argv);
    return CommandLine::run(QCoreApplication::arguments().mid(1));
}
