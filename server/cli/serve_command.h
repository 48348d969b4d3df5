#pragma once
// "tallyvane-server serve": runs the backend in the foreground until SIGINT or SIGTERM.

#include <QString>
#include <QStringList>
#include <utility>

class ServeCommand final {
public:
    static QString help();
    // Returns the process exit code; throws UsageError for a bad command line.
    static int run(const QStringList& arguments);
    // "HOST:PORT", "[::1]:PORT"; throws UsageError otherwise.
    static std::pair<QString, int> parseListen(const QString& text);
    // 1 to kMaxThreads; throws UsageError otherwise.
    static int parseThreads(const QString& text);

    static constexpr int kMaxThreads = 1024;
};
