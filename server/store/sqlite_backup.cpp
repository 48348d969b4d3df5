#include "store/sqlite_backup.h"

#include "store/schema_migrations.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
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

// One snapshot of a database, with what its -wal holds, into an empty file.
void snapshotInto(const QString& from, const QString& to) {
    const SqliteFile source(from, true);
    source.exec(QStringLiteral("VACUUM INTO ?"), to);
}

void removeWithJournals(const QString& path) {
    for (const auto* suffix : {"", "-wal", "-shm", "-journal"}) {
        QFile::remove(path + QLatin1String(suffix));
    }
}

// What SQLite's complaint about a backup means to whoever restores it.
std::runtime_error unreadable(const QString& source, const std::string& reason) {
    if (reason.find("not a database") != std::string::npos) {
        return std::runtime_error(str(source) + " is not a SQLite database");
    }
    if (reason.find("malformed") != std::string::npos) {
        return std::runtime_error(str(source) + " is damaged and cannot be read; restore another backup");
    }
    return std::runtime_error("cannot read " + str(source) + ": " + reason);
}

// A name for the database as it was that no earlier restore has taken, even within the same second.
QString keptName(const QString& databasePath) {
    const auto stamped = databasePath + QStringLiteral(".before-restore-") +
                         QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    auto name = stamped;
    for (int n = 2; QFileInfo::exists(name); ++n) {
        name = stamped + QLatin1Char('-') + QString::number(n);
    }
    return name;
}

qint64 count(const SqliteFile& file, const QString& table) {
    return file.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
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
        snapshotInto(databasePath, partial);
        syncFileAndFolder(partial);
        renameOver(partial, target);
        syncPath(QFileInfo(target).absolutePath(), O_RDONLY | O_DIRECTORY);
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
}

SqliteBackup::Contents SqliteBackup::verify(const QString& copy, const QString& source) {
    const SqliteFile file(copy, true);
    const auto check = file.exec(QStringLiteral("PRAGMA integrity_check"));
    if (check != QStringLiteral("ok")) {
        throw std::runtime_error(str(source) + " is damaged (SQLite's integrity check: " + str(check) +
                                 "); restore another backup");
    }
    QString version;
    QString recorded;
    try {
        version = file.exec(QStringLiteral("SELECT MAX(version) FROM schema_migrations"));
        recorded = file.exec(QStringLiteral("SELECT COUNT(*) FROM schema_migrations WHERE version >= 1"));
    } catch (const std::exception&) {
        throw std::runtime_error(str(source) + " is not a tallyvane-server database");
    }
    if (version.toInt() > SchemaMigrations::steps().back().version) {
        throw std::runtime_error(str(source) + " comes from a newer tallyvane-server (schema version " + str(version) +
                                 "); restore it with that version");
    }
    // Steps are numbered in the order they were planned, not always without gaps: a complete history holds every
    // step this server knows up to its newest one.
    const auto known = std::count_if(SchemaMigrations::steps().begin(), SchemaMigrations::steps().end(),
                                     [&version](const auto& step) { return step.version <= version.toInt(); });
    if (version.toInt() < 1 || recorded.toInt() != known) {
        throw std::runtime_error(str(source) + " is not a complete tallyvane-server database: its schema history is " +
                                 "missing steps");
    }
    QStringList missing;
    for (const auto& table : SchemaMigrations::tablesUpTo(version.toInt())) {
        const auto found =
            file.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?"), table);
        if (found.toInt() == 0) {
            missing << table;
        }
    }
    if (!missing.isEmpty()) {
        throw std::runtime_error(str(source) + " is not a complete tallyvane-server database: it lacks the table" +
                                 (missing.size() == 1 ? " " : "s ") + str(missing.join(QStringLiteral(", "))));
    }
    return {version.toInt(), count(file, QStringLiteral("workshops")), count(file, QStringLiteral("items")),
            count(file, QStringLiteral("sales")), count(file, QStringLiteral("invoices"))};
}

SqliteBackup::Contents SqliteBackup::checkedCopy(const QString& source, const QString& incoming) {
    try {
        snapshotInto(source, incoming);
        const auto contents = verify(incoming, source);
        // Reading the copy wrote nothing, so journal files its check may have left hold nothing.
        for (const auto* suffix : {"-wal", "-shm"}) {
            QFile::remove(incoming + QLatin1String(suffix));
        }
        return contents;
    } catch (const std::runtime_error& error) {
        const std::string reason = error.what();
        throw reason.starts_with(str(source)) ? error : unreadable(source, reason);
    }
}

SqliteBackup::Restored SqliteBackup::replace(const QString& databasePath, const QString& source) {
    if (!QFileInfo(source).isFile()) {
        throw std::runtime_error("there is no file at " + str(source));
    }
    // The copy is checked and then put in place itself, so that what was checked is what the server opens.
    const auto incoming = databasePath + QStringLiteral(".restoring");
    removeWithJournals(incoming); // left over from an interrupted restore
    createPrivateEmptyFile(incoming);
    Restored restored{};
    try {
        restored.contents = checkedCopy(source, incoming);
        syncFileAndFolder(incoming);
        if (QFileInfo(databasePath).isFile()) {
            restored.previous = keptName(databasePath);
            copy(databasePath, *restored.previous);
        }
        // The old database's journal files must not be applied to the restored one.
        for (const auto* suffix : {"-wal", "-shm", "-journal"}) {
            QFile::remove(databasePath + QLatin1String(suffix));
        }
        renameOver(incoming, databasePath);
        syncPath(QFileInfo(databasePath).absolutePath(), O_RDONLY | O_DIRECTORY);
    } catch (...) {
        removeWithJournals(incoming);
        throw;
    }
    return restored;
}
