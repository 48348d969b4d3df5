#pragma once
// The till's own SQLite file for one account: the journal of decided writes and the catalogue kept for selling
// offline. Every commit is synchronous, so what was written survives a crash or a power cut.

#include <QSqlDatabase>
#include <QString>

class TillDatabase final {
public:
    // Opens (creating if needed) the file at `path`. `isOpen()` tells whether it worked.
    explicit TillDatabase(const QString& path);
    ~TillDatabase();
    TillDatabase(const TillDatabase&) = delete;
    TillDatabase& operator=(const TillDatabase&) = delete;

    bool isOpen() const { return m_open; }
    QSqlDatabase& connection() { return m_db; }
    const QString& path() const { return m_path; }

    // The file of the account `accountKey` (its user id) on the backend `baseUrl`, in the application's data folder.
    static QString pathFor(const QString& baseUrl, const QString& accountKey);

private:
    bool prepare();

    QString m_path;
    QString m_connectionName;
    QSqlDatabase m_db;
    bool m_open = false;
};
