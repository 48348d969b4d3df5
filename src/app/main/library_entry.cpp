// The library's entry: the host calls it once its main window exists.

#include "platform/app_entry.h"

#include <QLabel>
#include <QMainWindow>

extern "C" Q_DECL_EXPORT int tallyvaneAppMain(QWidget* window, int argc, const char* const* argv,
                                              const HostPlugins* plugins) {
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    Q_UNUSED(plugins);
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        main->setCentralWidget(new QLabel(QStringLiteral("Tallyvane")));
    }
    return 0;
}
