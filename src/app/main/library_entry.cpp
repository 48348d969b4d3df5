// The library's entry: the host calls it once its main window exists.

#include "main/app.h"
#include "main/app_error_handler.h"
#include "main/entry_arguments.h"
#include "main/window_close_guard.h"
#include "platform/app_entry.h"
#include "platform/platform_services.h"
#include "services/clients/backend_settings.h"
#include "state/session_request_context.h"
#include "state/state_registry.h"
#include "ui/theme/app_theme.h"

#include <QApplication>
#include <QMainWindow>
#include <QVBoxLayout>
#include <cstdio>

namespace {

constexpr int kUsageError = 2;

int refuse(const QString& reason) {
    std::fprintf(stderr, "Tallyvane: %s\n", qUtf8Printable(reason));
    return kUsageError;
}

QStringList utf8Arguments(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromUtf8(argv[i]));
    }
    return arguments;
}

void placeRoot(QWidget* window, App* app) {
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        main->setCentralWidget(app);
        return;
    }
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(app);
}

} // namespace

extern "C" Q_DECL_EXPORT int tallyvaneAppMain(QWidget* window, int argc, const char* const* argv,
                                              const HostPlugins* plugins) {
    const EntryArguments arguments = EntryArguments::parse(utf8Arguments(argc, argv));
    if (!arguments.error.isEmpty()) {
        return refuse(arguments.error);
    }
    if (arguments.serverUrl) {
        if (const auto reason = BackendSettings::setBaseUrl(*arguments.serverUrl)) {
            return refuse(*reason);
        }
    }
    AppErrorHandler::install();
    PlatformServices::install(plugins ? *plugins : HostPlugins{});
    SessionRequestContext::install();
    AppTheme::defaultTheme().apply(*qApp);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] { StateRegistry::instance().reset(); });
    placeRoot(window, new App);
    new WindowCloseGuard(window);
    return 0;
}
