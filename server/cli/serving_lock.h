#pragma once
// An advisory lock beside a SQLite database file: every server that serves the file holds it shared, and a restore
// holds it exclusively, so that a database is never replaced under a running server.

#include <QString>

class ServingLock final {
public:
    enum class Mode { Shared, Exclusive };

    // Does not wait: throws std::runtime_error when the lock is held in a conflicting mode or cannot be made.
    ServingLock(const QString& databasePath, Mode mode);
    ~ServingLock();
    ServingLock(const ServingLock&) = delete;
    ServingLock& operator=(const ServingLock&) = delete;

    static QString pathFor(const QString& databasePath) { return databasePath + QStringLiteral(".lock"); }

private:
    int m_fd = -1;
};
