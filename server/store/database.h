#pragma once
// The server's database: one QtSql connection per thread (a connection must stay on the thread that opened it, and
// requests run on a pool of threads), and every unit of work inside one transaction.

#include "store/database_url.h"

#include <QSqlDatabase>
#include <mutex>
#include <type_traits>

class Database final {
public:
    explicit Database(DatabaseUrl url);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool isSqlite() const { return m_url.kind == DatabaseUrl::Kind::Sqlite; }

    // Runs fn(connection) in one write transaction: committed when fn returns, rolled back when it throws.
    template <typename Fn> auto write(Fn&& fn) {
        // SQLite has one writer at a time; queueing our own writers here spares them the busy-wait backoff.
        std::unique_lock lock(m_writeMutex, std::defer_lock);
        if (isSqlite()) {
            lock.lock();
        }
        return inTransaction(true, std::forward<Fn>(fn));
    }

    // Runs fn(connection) in a read transaction, so that a count and the rows read after it agree.
    template <typename Fn> auto read(Fn&& fn) { return inTransaction(false, std::forward<Fn>(fn)); }

private:
    template <typename Fn> auto inTransaction(bool forWriting, Fn&& fn) {
        QSqlDatabase db = connection();
        begin(db, forWriting);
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

    QSqlDatabase connection();
    QSqlDatabase open(const QString& name) const;
    void begin(QSqlDatabase& db, bool forWriting) const;
    void commit(QSqlDatabase& db) const;
    void rollback(QSqlDatabase& db) const;

    DatabaseUrl m_url;
    QString m_connectionPrefix;
    std::mutex m_writeMutex;
};
