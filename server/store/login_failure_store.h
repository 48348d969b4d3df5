#pragma once
// Failed sign-ins per e-mail and address, kept in the database so that every server process sees the same count.

#include <QSqlDatabase>
#include <QString>

class LoginFailureStore final {
public:
    explicit LoginFailureStore(QSqlDatabase db) : m_db(std::move(db)) {}

    // Makes sign-ins for the same e-mail or from the same address that run at the same time on PostgreSQL take
    // turns until the end of the transaction, so that each sees the attempts before it (SQLite has one writer).
    void takeTurns(const QString& emailKey, const QString& address);
    int countSince(const QString& emailKey, const QString& address, qint64 sinceMs) const;
    int countFromAddressSince(const QString& address, qint64 sinceMs) const;
    void record(const QString& emailKey, const QString& address, qint64 nowMs);
    void clear(const QString& emailKey, const QString& address);
    // Forgets failures older than `beforeMs`; gives how many.
    int purge(qint64 beforeMs);

private:
    QSqlDatabase m_db;
};
