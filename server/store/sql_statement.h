#pragma once
// One parameterised SQL statement on a connection: values are bound in order to its "?" placeholders, and every
// failure becomes a StoreError. Statements with values are prepared once per connection and text, and reused.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <optional>

class SqlStatement final {
public:
    SqlStatement(const QSqlDatabase& db, const QString& sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    // Drops the prepared statements of a connection of this thread, before the connection is closed.
    static void forgetConnection(const QString& connectionName);

    SqlStatement& bind(const QString& value);
    SqlStatement& bind(const std::optional<QString>& value);
    SqlStatement& bind(qint64 value);
    SqlStatement& bind(const std::optional<qint64>& value);

    // Runs the statement; true when it produced a first row (for queries), then read it with the getters.
    bool exec();
    bool next();
    int rowsAffected() const { return m_query->numRowsAffected(); }

    QString text(int column) const;
    std::optional<QString> optionalText(int column) const;
    qint64 integer(int column) const;
    std::optional<qint64> optionalInteger(int column) const;

    // A statement prepared on a connection, shared by the SqlStatements that run its text there one after another.
    struct Prepared;

private:
    SqlStatement& bindValue(const QVariant& value);

    QString m_sql;
    Prepared* m_prepared = nullptr;   // the cached statement, when this one is not already in use
    std::optional<QSqlQuery> m_owned; // otherwise a statement of its own
    QSqlQuery* m_query = nullptr;
    bool m_direct = false; // no values: run as it is, unprepared
    int m_nextPosition = 0;
};
