// The host: creates the window, registers the platform plugins, loads data/app.so and runs the event loop.

#include "platform/app_entry.h"

#include <QApplication>
#include <QLibrary>
#include <QMainWindow>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tallyvane"));
    window.setGeometry(10, 10, 1280, 720);
    QLibrary library(QCoreApplication::applicationDirPath() + QStringLiteral("/data/app"));
    auto entry = reinterpret_cast<TallyvaneAppEntry>(library.resolve(TALLYVANE_APP_ENTRY_NAME));
    if (!entry) {
        std::fprintf(stderr, "Tallyvane: cannot load the application library: %s\n", qPrintable(library.errorString()));
        return 1;
    }
    HostPlugins plugins;
    if (int code = entry(&window, argc - 1, argv + 1, &plugins); code != 0) {
        return code;
    }
    window.show();
    return application.exec();
}
