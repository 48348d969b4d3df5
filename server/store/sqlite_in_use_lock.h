#pragma once
// An advisory lock on a file beside a SQLite database (its name followed by ".lock"): every process that has the
// database open holds it shared, and a restore holds it exclusively, so that a database is never replaced under a
// server that is using it.

#include <QString>

class SqliteInUseLock final {
public:
    enum class Mode { Shared, Exclusive };

    // Does not wait: throws std::runtime_error when the lock is held in the other mode or cannot be made.
    SqliteInUseLock(const QString& databasePath, Mode mode);
    ~SqliteInUseLock();
    SqliteInUseLock(const SqliteInUseLock&) = delete;
    SqliteInUseLock& operator=(const SqliteInUseLock&) = delete;

private:
    int m_fd = -1;
};
