#pragma once
// One parameterised SQL statement on a connection: values are bound in order to its "?" placeholders, and every
// failure becomes a StoreError.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <optional>

class SqlStatement final {
public:
    SqlStatement(const QSqlDatabase& db, const QString& sql);

    SqlStatement& bind(const QString& value);
    SqlStatement& bind(const std::optional<QString>& value);
    SqlStatement& bind(qint64 value);
    SqlStatement& bind(const std::optional<qint64>& value);

    // Runs the statement; true when it produced a first row (for queries), then read it with the getters.
    bool exec();
    bool next();
    int rowsAffected() const { return m_query.numRowsAffected(); }

    QString text(int column) const;
    std::optional<QString> optionalText(int column) const;
    qint64 integer(int column) const;
    std::optional<qint64> optionalInteger(int column) const;

private:
    QString m_sql;
    QSqlQuery m_query;
};
