#pragma once
// The server's database, SQLite or PostgreSQL: one QtSql connection per thread (a connection must stay on the thread
// that opened it, and requests run on a pool of threads), and every unit of work inside one transaction. On SQLite,
// which has one writer at a time, writes are committed in groups: units that arrive while a commit is under way share
// the next one, each in its own savepoint, so that a disk flush serves many requests without one unit's failure
// touching the others. On PostgreSQL every write is a transaction of its own, and writers run side by side.

#include "store/database_url.h"
#include "store/store_error.h"

#include <QSqlDatabase>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>

class SqliteInUseLock;

class Database final {
public:
    explicit Database(DatabaseUrl url);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool isSqlite() const { return m_url.kind == DatabaseUrl::Kind::Sqlite; }

    // Runs fn(connection) as one unit of a write transaction and returns once that transaction is committed. When
    // fn throws, its changes are rolled back and the exception reaches the caller. fn may run on another request's
    // thread, whose connection it is given. On PostgreSQL a transaction that lost a race to a concurrent one
    // (StoreError::lostARace) is run again, so fn must have no effects outside the database. Called from inside
    // another unit of this database, fn joins that unit.
    template <typename Fn> auto write(Fn&& fn) {
        using Result = std::invoke_result_t<Fn, QSqlDatabase&>;
        if (auto* joined = joinedUnit()) {
            return fn(*joined);
        }
        if (!isSqlite()) {
            return writeAlone(fn);
        }
        if constexpr (std::is_void_v<Result>) {
            submit([&fn](QSqlDatabase& db) { fn(db); });
        } else {
            std::optional<Result> result;
            submit([&fn, &result](QSqlDatabase& db) { result.emplace(fn(db)); });
            return std::move(*result);
        }
    }

    // For a schema migration that rebuilds a table others refer to: runs fn(connection) in a write transaction of its
    // own on this thread's connection, on SQLite with foreign keys off (they cannot be turned off inside a
    // transaction, and dropping the old table would otherwise fail or rewrite the references), so fn must check
    // the references itself before it returns. On PostgreSQL, the same as write().
    template <typename Fn> void writeWithoutForeignKeys(Fn&& fn) {
        if (!isSqlite()) {
            writeAlone(fn);
            return;
        }
        QSqlDatabase db = connection();
        setForeignKeys(db, false);
        try {
            inTransaction(true, fn);
        } catch (...) {
            setForeignKeys(db, true);
            throw;
        }
        setForeignKeys(db, true);
    }

    // Runs fn(connection) in a read transaction that sees one snapshot, so that a count and the rows read after it
    // agree. Called from inside a unit of this database, fn joins that unit and sees its changes.
    template <typename Fn> auto read(Fn&& fn) {
        if (auto* joined = joinedUnit()) {
            return fn(*joined);
        }
        return inTransaction(false, fn);
    }

private:
    static constexpr int kWriteAttempts = 5;

    template <typename Fn> auto writeAlone(Fn& fn) {
        for (int attempt = 1;; ++attempt) {
            try {
                return inTransaction(true, fn);
            } catch (const StoreError& error) {
                if (!error.lostARace() || attempt == kWriteAttempts) {
                    throw;
                }
            }
        }
    }

    // While it lives, units of this database started on this thread join `db`'s transaction.
    class UnitScope final {
    public:
        UnitScope(const Database& owner, QSqlDatabase& db);
        ~UnitScope();
        UnitScope(const UnitScope&) = delete;
        UnitScope& operator=(const UnitScope&) = delete;

    private:
        const Database* m_savedOwner;
        QSqlDatabase* m_savedDb;
    };
    QSqlDatabase* joinedUnit() const;

    template <typename Fn> auto inTransaction(bool forWriting, Fn& fn) {
        QSqlDatabase db = connection();
        begin(db, forWriting);
        const UnitScope scope(*this, db);
        try {
            if constexpr (std::is_void_v<std::invoke_result_t<Fn, QSqlDatabase&>>) {
                fn(db);
                commit(db);
            } else {
                auto result = fn(db);
                commit(db);
                return result;
            }
        } catch (...) {
            rollback(db);
            throw;
        }
    }

    using Work = std::function<void(QSqlDatabase&)>;
    struct Unit {
        const Work* work;
        std::exception_ptr error;
        bool done = false;
    };

    void submit(const Work& work);
    void commitGroup(const std::deque<Unit*>& group);
    void runUnit(QSqlDatabase& db, Unit& unit, bool alone) const;

    QSqlDatabase connection();
    QSqlDatabase open(const QString& name) const;
    QSqlDatabase openSqlite(const QString& name) const;
    QSqlDatabase openPostgres(const QString& name) const;
    // On PostgreSQL, opens a new connection first when the thread's one no longer answers.
    void begin(QSqlDatabase& db, bool forWriting);
    void commit(QSqlDatabase& db) const;
    void rollback(QSqlDatabase& db) const;
    void setForeignKeys(QSqlDatabase& db, bool on) const;

    DatabaseUrl m_url;
    std::unique_ptr<SqliteInUseLock> m_inUse;
    QString m_connectionPrefix;
    std::mutex m_queueMutex;
    std::condition_variable m_unitsDone;
    std::deque<Unit*> m_queue;
    bool m_committing = false;
};
