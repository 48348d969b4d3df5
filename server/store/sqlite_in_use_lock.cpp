#include "store/sqlite_in_use_lock.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

SqliteInUseLock::SqliteInUseLock(const QString& databasePath, Mode mode) {
    const auto path = QFile::encodeName(databasePath + QStringLiteral(".lock"));
    m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        throw std::runtime_error("cannot open the lock file " + path.toStdString() + ": " + std::strerror(errno));
    }
    if (::flock(m_fd, (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
        const int error = errno;
        ::close(m_fd);
        m_fd = -1;
        if (error == EWOULDBLOCK) {
            throw std::runtime_error(mode == Mode::Shared
                                         ? "the database is being restored; try again when that has finished"
                                         : "the database is in use (a server is running on it); stop it first");
        }
        throw std::runtime_error("cannot lock " + path.toStdString() + ": " + std::strerror(error));
    }
}

SqliteInUseLock::~SqliteInUseLock() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}
