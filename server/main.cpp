// tallyvane-server: the backend of Tallyvane. The commands live in cli/.
#include "cli/command_line.h"

#include <QGuiApplication>
#include <memory>
#include <string_view>
#include <sys/stat.h>

namespace {

QtMessageHandler s_defaultHandler = nullptr;

// The offscreen platform asks for a per-login runtime folder that a service neither has nor needs; its complaint
// would be the first line of every server log.
void withoutRuntimeFolderWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) {
        s_defaultHandler(type, context, message);
    }
}

std::unique_ptr<QCoreApplication> makeApplication(int& argc, char* argv[]) {
    // Serving renders invoice PDFs, whose text layout needs a QGuiApplication; the offscreen platform needs no
    // display. The other commands need no more than QtCore.
    if (argc < 2 || std::string_view(argv[1]) != "serve") {
        return std::make_unique<QCoreApplication>(argc, argv);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    s_defaultHandler = qInstallMessageHandler(withoutRuntimeFolderWarning);
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    qInstallMessageHandler(s_defaultHandler);
    return app;
}

} // namespace

int main(int argc, char* argv[]) {
    // The data folder, the database with its journal files, backups and the signing key hold what no other user of
    // the machine may read.
    ::umask(077);
    QCoreApplication::setApplicationName(QStringLiteral("tallyvane-server"));
    // QtSql loads its drivers through the application object.
    const auto app = makeApplication(argc, argv);
    return CommandLine::run(QCoreApplication::arguments().mid(1));
}
