#include "store/database.h"

#include "store/sql_statement.h"
#include "store/sqlite_in_use_lock.h"
#include "store/store_error.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <vector>

namespace {

// The connections opened on this thread, closed when the thread ends (pool threads end when the server stops).
// A thread opens a connection before it prepares a statement, so its prepared statements are destroyed before this.
class ThreadConnections final {
public:
    ~ThreadConnections() {
        for (const auto& name : m_names) {
            QSqlDatabase::removeDatabase(name);
        }
    }
    void add(const QString& name) { m_names.push_back(name); }
    void remove(const QString& name) {
        m_names.erase(std::remove(m_names.begin(), m_names.end(), name), m_names.end());
        SqlStatement::forgetConnection(name);
        QSqlDatabase::removeDatabase(name);
    }

private:
    std::vector<QString> m_names;
};

thread_local ThreadConnections t_connections;
// The unit this thread runs, so that a write or read started inside it joins its transaction instead of waiting for
// the writer's lock this thread holds.
thread_local const Database* t_unitOwner = nullptr;
thread_local QSqlDatabase* t_unitDb = nullptr;
std::atomic<quint64> s_nextInstance{0};

QString threadConnectionName(const QString& prefix) {
    return prefix + QString::number(reinterpret_cast<quintptr>(QThread::currentThreadId()));
}

void execute(QSqlDatabase& db, const QString& sql) {
    QSqlQuery query(db);
    if (!query.exec(sql)) {
        const auto error = query.lastError();
        const bool postgres = db.driver()->dbmsType() == QSqlDriver::PostgreSQL;
        throw StoreError(QStringLiteral("%1: %2").arg(sql, error.text()).toStdString(),
                         postgres ? error.nativeErrorCode() : QString());
    }
}

// Turning a new database to WAL takes an exclusive lock, and SQLite answers "locked" at once, without waiting, when
// another process opening the same new file holds it at that moment: ask again for a while.
void enableWal(QSqlDatabase& db) {
    constexpr int kAttempts = 100;
    for (int attempt = 1;; ++attempt) {
        QSqlQuery query(db);
        if (query.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) {
            return;
        }
        const int code = query.lastError().nativeErrorCode().toInt() & 0xff;
        const bool locked = code == 5 || code == 6; // SQLITE_BUSY, SQLITE_LOCKED
        if (!locked || attempt == kAttempts) {
            throw StoreError("PRAGMA journal_mode=WAL: " + query.lastError().text().toStdString());
        }
        QThread::msleep(20);
    }
}

} // namespace

Database::Database(DatabaseUrl url)
    : m_url(std::move(url)), m_connectionPrefix(QStringLiteral("tallyvane-%1-").arg(s_nextInstance++)) {
    if (isSqlite()) {
        // Held while the database is open here, so that a restore cannot replace the file meanwhile.
        m_inUse = std::make_unique<SqliteInUseLock>(m_url.location, SqliteInUseLock::Mode::Shared);
    }
    connection();
}

Database::~Database() {
    const auto name = threadConnectionName(m_connectionPrefix);
    if (QSqlDatabase::contains(name)) {
        t_connections.remove(name);
    }
}

Database::UnitScope::UnitScope(const Database& owner, QSqlDatabase& db)
    : m_savedOwner(t_unitOwner), m_savedDb(t_unitDb) {
    t_unitOwner = &owner;
    t_unitDb = &db;
}

Database::UnitScope::~UnitScope() {
    t_unitOwner = m_savedOwner;
    t_unitDb = m_savedDb;
}

QSqlDatabase* Database::joinedUnit() const {
    return t_unitOwner == this ? t_unitDb : nullptr;
}

QSqlDatabase Database::connection() {
    const auto name = threadConnectionName(m_connectionPrefix);
    if (QSqlDatabase::contains(name)) {
        return QSqlDatabase::database(name, false);
    }
    return open(name);
}

QSqlDatabase Database::open(const QString& name) const {
    return isSqlite() ? openSqlite(name) : openPostgres(name);
}

QSqlDatabase Database::openPostgres(const QString& name) const {
    auto db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    t_connections.add(name);
    // The driver hands its connect options to libpq as they are, so the whole conninfo goes there.
    db.setConnectOptions(m_url.location);
    if (!db.open()) {
        // The conninfo may hold a password: the message names the server's answer only.
        throw StoreError(QStringLiteral("cannot connect to PostgreSQL: %1").arg(db.lastError().text()).toStdString());
    }
    // Notices ("already exists, skipping") would go to standard error, between the request lines.
    execute(db, QStringLiteral("SET client_min_messages TO warning"));
    return db;
}

QSqlDatabase Database::openSqlite(const QString& name) const {
    auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    t_connections.add(name);
    db.setDatabaseName(m_url.location);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (!db.open()) {
        const auto error = db.lastError().text();
        throw StoreError(QStringLiteral("cannot open %1: %2").arg(m_url.location, error).toStdString());
    }
    // WAL lets readers go on while one writer commits; FULL makes an answered write survive a power cut.
    enableWal(db);
    execute(db, QStringLiteral("PRAGMA synchronous=FULL"));
    execute(db, QStringLiteral("PRAGMA foreign_keys=ON"));
    return db;
}

void Database::submit(const Work& work) {
    Unit unit{&work, nullptr, false};
    std::unique_lock lock(m_queueMutex);
    m_queue.push_back(&unit);
    while (!unit.done) {
        if (m_committing) {
            m_unitsDone.wait(lock);
            continue;
        }
        // No commit is under way: this thread commits everything queued so far, its own unit included.
        m_committing = true;
        const auto group = std::exchange(m_queue, {});
        lock.unlock();
        commitGroup(group);
        lock.lock();
        for (auto* done : group) {
            done->done = true;
        }
        m_committing = false;
        m_unitsDone.notify_all();
    }
    if (unit.error) {
        std::rethrow_exception(unit.error);
    }
}

void Database::commitGroup(const std::deque<Unit*>& group) {
    QSqlDatabase db = connection();
    try {
        begin(db, true);
        for (auto* unit : group) {
            runUnit(db, *unit, group.size() == 1);
        }
        commit(db);
    } catch (...) {
        // The transaction itself failed (begin, a savepoint, the commit): nothing of the group was kept.
        rollback(db);
        for (auto* unit : group) {
            if (!unit->error) {
                unit->error = std::current_exception();
            }
        }
    }
}

void Database::runUnit(QSqlDatabase& db, Unit& unit, bool alone) const {
    const UnitScope scope(*this, db);
    if (alone) {
        try {
            (*unit.work)(db);
        } catch (...) {
            unit.error = std::current_exception();
            throw;
        }
        return;
    }
    execute(db, QStringLiteral("SAVEPOINT unit"));
    try {
        (*unit.work)(db);
    } catch (...) {
        unit.error = std::current_exception();
        execute(db, QStringLiteral("ROLLBACK TO SAVEPOINT unit"));
    }
    execute(db, QStringLiteral("RELEASE SAVEPOINT unit"));
}

void Database::begin(QSqlDatabase& db, bool forWriting) {
    if (isSqlite()) {
        // IMMEDIATE takes the write lock up front: a read lock upgraded later fails at once instead of waiting.
        execute(db, forWriting ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
        return;
    }
    // Writers see each other's commits (READ COMMITTED); conditional UPDATEs and row locks keep stock and invoice
    // numbers right. Readers see one snapshot throughout.
    const auto sql =
        forWriting ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    try {
        execute(db, sql);
    } catch (const StoreError&) {
        // This thread's connection may have died with a restart of the database server: open a new one.
        const auto name = db.connectionName();
        db = QSqlDatabase();
        t_connections.remove(name);
        db = open(name);
        execute(db, sql);
    }
}

void Database::commit(QSqlDatabase& db) const {
    execute(db, QStringLiteral("COMMIT"));
}

void Database::setForeignKeys(QSqlDatabase& db, bool on) const {
    execute(db, on ? QStringLiteral("PRAGMA foreign_keys=ON") : QStringLiteral("PRAGMA foreign_keys=OFF"));
}

void Database::rollback(QSqlDatabase& db) const {
    QSqlQuery query(db);
    query.exec(QStringLiteral("ROLLBACK"));
}
