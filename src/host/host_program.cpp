#include "host_program.h"

#include "first_frame_watcher.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QWindow>
#include <cstdio>

namespace {

constexpr QPoint windowOrigin(10, 10);
constexpr QSize windowSize(1280, 720);

QString appLibraryPath() {
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("data/app.dll");
#else
    const QString name = QStringLiteral("data/app.so");
#endif
    return QDir::toNativeSeparators(QDir(QCoreApplication::applicationDirPath()).filePath(name));
}

// Whoever started the program reads one line per failure, whatever the loader's message looks like.
void reportFailure(const QString& reason) {
    QString line = reason;
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fprintf(stderr, "Tallyvane: %s\n", qUtf8Printable(line.simplified()));
    std::fflush(stderr);
}

} // namespace

HostProgram::HostProgram(HostArguments arguments, HostPlugins plugins)
    : m_arguments(std::move(arguments)), m_plugins(plugins) {}

void HostProgram::setWindowCreatedHandler(WindowCreatedHandler handler) {
    m_windowCreated = std::move(handler);
}

int HostProgram::run() {
    const std::optional<TallyvaneAppEntry> entry = loadEntry();
    if (!entry || !createWindow()) {
        return 1;
    }
    if (const int code = startApplication(*entry); code != 0) {
        return code;
    }
    showAfterFirstFrame();
    return QApplication::exec();
}

std::optional<TallyvaneAppEntry> HostProgram::loadEntry() {
    const QString path = appLibraryPath();
    if (!QFileInfo::exists(path)) {
        reportFailure(QStringLiteral("cannot load the application library %1: the file is missing").arg(path));
        return std::nullopt;
    }
    m_library.setFileName(path);
    // Every symbol is bound now: a library built against something missing fails here with a message, rather
    // than ending the process in the middle of the run.
    m_library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!m_library.load()) {
        reportFailure(QStringLiteral("cannot load the application library %1: %2").arg(path, m_library.errorString()));
        return std::nullopt;
    }
    const auto entry = reinterpret_cast<TallyvaneAppEntry>(m_library.resolve(TALLYVANE_APP_ENTRY_NAME));
    if (!entry) {
        reportFailure(QStringLiteral("the application library %1 has no entry %2")
                          .arg(path, QLatin1String(TALLYVANE_APP_ENTRY_NAME)));
        return std::nullopt;
    }
    return entry;
}

bool HostProgram::createWindow() {
    m_window = std::make_unique<QMainWindow>();
    m_window->setWindowTitle(QStringLiteral("Tallyvane"));
    m_window->move(windowOrigin);
    m_window->resize(windowSize);
    // Creates the native window now, hidden, so that it can be prepared before anything is drawn in it.
    m_window->winId();
    const QWindow* native = m_window->windowHandle();
    if (!native || !native->handle()) {
        reportFailure(QStringLiteral("cannot create the main window"));
        return false;
    }
    if (m_windowCreated) {
        m_windowCreated(*m_window);
    }
    return true;
}

int HostProgram::startApplication(TallyvaneAppEntry entry) {
    // Kept for the whole run: the library may hold on to its arguments.
    m_argv.clear();
    for (const std::string& argument : m_arguments.appArguments) {
        m_argv.push_back(argument.c_str());
    }
    const int argc = static_cast<int>(m_argv.size());
    m_argv.push_back(nullptr);
    return entry(m_window.get(), argc, m_argv.data(), &m_plugins);
}

void HostProgram::showAfterFirstFrame() {
    if (m_arguments.exitAfterFirstFrame) {
        const auto* watcher = new FirstFrameWatcher(m_window->windowHandle());
        QObject::connect(watcher, &FirstFrameWatcher::firstFramePainted, qApp, &QCoreApplication::quit);
    }
    // The root view is built by now; the window appears with it in the frame after this one.
    QTimer::singleShot(0, m_window.get(), &QWidget::show);
}
