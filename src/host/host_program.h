#pragma once
// One run of the application: loads the library from data/ beside the program, creates the hidden main window,
// hands both to the library's entry together with the platform plugins, and shows the window after the first frame.

#include "platform/app_entry.h"
#include "portable/host_arguments.h"

#include <QLibrary>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class HostProgram final {
public:
    // Called once the native window exists, still hidden, before the application builds its root view.
    using WindowCreatedHandler = std::function<void(QWidget& window)>;

    // The plugins stay owned by the caller and must outlive the run.
    HostProgram(HostArguments arguments, HostPlugins plugins);

    void setWindowCreatedHandler(WindowCreatedHandler handler);

    // Runs the event loop and gives the exit code: 0 after a normal close; 1 when the library, its entry or the
    // window cannot be had (after one line on standard error); the entry's own code when it refuses to start.
    int run();

private:
    std::optional<TallyvaneAppEntry> loadEntry();
    bool createWindow();
    int startApplication(TallyvaneAppEntry entry);
    void showAfterFirstFrame();

    HostArguments m_arguments;
    std::vector<const char*> m_argv;
    HostPlugins m_plugins;
    WindowCreatedHandler m_windowCreated;
    QLibrary m_library;
    std::unique_ptr<QMainWindow> m_window;
};
