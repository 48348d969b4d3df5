// The host program's start: platform set-up around the run of the application library.

#include "host_program.h"
#include "keychain_secure_store.h"
#include "portable/host_arguments.h"
#include "qt_pdf_platform.h"

#include <QApplication>
#include <span>
#include <string>
#include <vector>

#ifdef Q_OS_WIN
#include "win32/com_apartment.h"
#include "win32/title_bar_theme_filter.h"
#include "win32/windows_command_line.h"
#include "win32/windows_console.h"
#include "win32/windows_title_bar.h"

#include <memory>
#endif

namespace {

#ifdef Q_OS_WIN
// argv holds the arguments in the ANSI code page, which cannot carry every character; the wide command line can.
std::vector<std::string> commandLineArguments(int, char**) {
    return windowsCommandLineArguments();
}
#else
std::vector<std::string> commandLineArguments(int argc, char** argv) {
    if (argc < 2) {
        return {};
    }
    return {argv + 1, argv + argc};
}
#endif

} // namespace

int main(int argc, char** argv) {
#ifdef Q_OS_WIN
    attachConsole();
    const ComApartment apartment;
#endif
    std::vector<std::string> given = commandLineArguments(argc, argv);
    const std::vector<char*> originalArgv(argv, argv + argc);
    // The plugins outlive the application object and with it everything the library builds.
    KeychainSecureStore secureStore;
    QtPdfPlatform pdfPlatform;
    QApplication application(argc, argv);
    // Desktops find the menu entry, and with it the name and the logo, of a window by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(TALLYVANE_APP_ID));
    // Qt's own options (-platform, -style, ...) are the toolkit's, as --exit-after-first-frame is the host's.
    HostArguments arguments = parseHostArguments(
        argumentsLeftByToolkit(std::move(given), originalArgv, std::span(argv, static_cast<std::size_t>(argc))));
    HostProgram program(std::move(arguments), HostPlugins{&secureStore, &pdfPlatform});
#ifdef Q_OS_WIN
    std::unique_ptr<TitleBarThemeFilter> titleBarTheme;
    program.setWindowCreatedHandler([&](QWidget& window) {
        const auto handle = reinterpret_cast<HWND>(window.winId());
        applySystemTitleBarTheme(handle);
        titleBarTheme = std::make_unique<TitleBarThemeFilter>(handle);
        application.installNativeEventFilter(titleBarTheme.get());
    });
#endif
    return program.run();
}
