// A stand-in application library: reports on standard output what the host handed it, so that a test can start the
// real host with it. An argument "--fake-exit=N" makes the entry refuse to start with code N.

#include "platform/app_entry.h"

#include <QLabel>
#include <QMainWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" Q_DECL_EXPORT int tallyvaneAppMain(QWidget* window, int argc, const char* const* argv,
                                              const HostPlugins* plugins) {
    auto* main = qobject_cast<QMainWindow*>(window);
    std::printf("window main=%d visible=%d title=%s\n", main != nullptr, window->isVisible(),
                qUtf8Printable(window->windowTitle()));
    std::printf("plugins secureStore=%d pdfPlatform=%d\n", plugins->secureStore != nullptr,
                plugins->pdfPlatform != nullptr);
    std::printf("argc=%d terminated=%d\n", argc, argv[argc] == nullptr);
    int exitCode = 0;
    for (int i = 0; i < argc; ++i) {
        std::printf("arg=%s\n", argv[i]);
        if (std::strncmp(argv[i], "--fake-exit=", 12) == 0) {
            exitCode = std::atoi(argv[i] + 12);
        }
    }
    std::fflush(stdout);
    if (main) {
        main->setCentralWidget(new QLabel(QStringLiteral("fake")));
    }
    return exitCode;
}
