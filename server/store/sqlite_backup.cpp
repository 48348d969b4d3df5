#include "store/sqlite_backup.h"

#include "store/schema_migrations.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace {

std::string str(const QString& text) {
    return text.toStdString();
}

// A connection of its own to one SQLite file, removed again when it goes out of scope.
class SqliteFile final {
public:
    SqliteFile(const QString& path, bool readOnly) {
        static std::atomic<int> next{0};
        m_name = QStringLiteral("tallyvane-backup-%1").arg(next++);
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000;QSQLITE_OPEN_READONLY")
                                      : QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        if (!db.open()) {
            const auto error = db.lastError().text();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
            throw std::runtime_error("cannot open " + str(path) + ": " + str(error));
        }
    }
    ~SqliteFile() {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    // Runs one statement; gives its first column of the first row (empty when there is none).
    QString exec(const QString& sql, const std::optional<QString>& value = std::nullopt) const {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        query.prepare(sql);
        if (value) {
            query.addBindValue(*value);
        }
        if (!query.exec()) {
            throw std::runtime_error(str(query.lastError().text()));
        }
        return query.next() ? query.value(0).toString() : QString();
    }

private:
    QString m_name;
};

void syncPath(const QString& path, int flags) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        const std::string reason = std::strerror(errno);
        if (fd >= 0) {
            ::close(fd);
        }
        throw std::runtime_error("cannot write " + str(path) + " to disk: " + reason);
    }
    ::close(fd);
}

// The file and then the folder entry that names it, so that a finished copy survives a power cut.
void syncFileAndFolder(const QString& path) {
    syncPath(path, O_RDONLY);
    syncPath(QFileInfo(path).absolutePath(), O_RDONLY | O_DIRECTORY);
}

void renameOver(const QString& from, const QString& to) {
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        throw std::runtime_error("cannot rename " + str(from) + " to " + str(to) + ": " + std::strerror(errno));
    }
}

// An empty file only the owner may read, which VACUUM INTO then fills.
void createPrivateEmptyFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw std::runtime_error("cannot create " + str(path) + ": " + std::strerror(errno));
    }
    ::close(fd);
}

} // namespace

void SqliteBackup::copy(const QString& databasePath, const QString& target) {
    if (!QFileInfo(databasePath).isFile()) {
        throw std::runtime_error("there is no database at " + str(databasePath));
    }
    if (QFileInfo::exists(target)) {
        throw std::runtime_error(str(target) + " already exists; choose a new name for the backup");
    }
    const auto partial = target + QStringLiteral(".partial");
    QFile::remove(partial); // left over from an interrupted backup
    createPrivateEmptyFile(partial);
    try {
        {
            const SqliteFile source(databasePath, true);
            source.exec(QStringLiteral("VACUUM INTO ?"), partial);
        }
        syncFileAndFolder(partial);
        renameOver(partial, target);
        syncPath(QFileInfo(target).absolutePath(), O_RDONLY | O_DIRECTORY);
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
}

void SqliteBackup::verify(const QString& source) {
    if (!QFileInfo(source).isFile()) {
        throw std::runtime_error("there is no file at " + str(source));
    }
    const SqliteFile file(source, true);
    QString check;
    try {
        check = file.exec(QStringLiteral("PRAGMA quick_check"));
    } catch (const std::exception& error) {
        throw std::runtime_error(str(source) + " is not a SQLite database: " + error.what());
    }
    if (check != QStringLiteral("ok")) {
        throw std::runtime_error(str(source) + " is damaged: " + str(check));
    }
    QString version;
    try {
        version = file.exec(QStringLiteral("SELECT MAX(version) FROM schema_migrations"));
    } catch (const std::exception&) {
        throw std::runtime_error(str(source) + " is not a tallyvane-server database");
    }
    if (version.toInt() > SchemaMigrations::steps().back().version) {
        throw std::runtime_error(str(source) + " comes from a newer tallyvane-server (schema version " + str(version) +
                                 "); restore it with that version");
    }
}

std::optional<QString> SqliteBackup::replace(const QString& databasePath, const QString& source) {
    verify(source);
    std::optional<QString> previous;
    if (QFileInfo(databasePath).isFile()) {
        previous = databasePath + QStringLiteral(".before-restore-") +
                   QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        copy(databasePath, *previous);
    }
    const auto incoming = databasePath + QStringLiteral(".restoring");
    QFile::remove(incoming);
    if (!QFile::copy(source, incoming)) {
        throw std::runtime_error("cannot copy " + str(source) + " to " + str(incoming));
    }
    QFile::setPermissions(incoming, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    syncFileAndFolder(incoming);
    // The old database's journal files must not be applied to the restored one.
    for (const auto* suffix : {"-wal", "-shm", "-journal"}) {
        QFile::remove(databasePath + QLatin1String(suffix));
    }
    renameOver(incoming, databasePath);
    syncPath(QFileInfo(databasePath).absolutePath(), O_RDONLY | O_DIRECTORY);
    return previous;
}
