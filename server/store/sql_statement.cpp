#include "store/sql_statement.h"

#include "store/store_error.h"

#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <memory>

struct SqlStatement::Prepared {
    QSqlQuery query;
    bool inUse = false;
};

namespace {

// Per thread, as the connections are: connection name -> SQL text -> prepared statement.
thread_local QHash<QString, QHash<QString, std::shared_ptr<SqlStatement::Prepared>>> t_prepared;

[[noreturn]] void fail(const QString& sql, const QSqlQuery& query) {
    const auto error = query.lastError();
    const bool postgres = query.driver() != nullptr && query.driver()->dbmsType() == QSqlDriver::PostgreSQL;
    throw StoreError(QStringLiteral("%1: %2").arg(sql.simplified(), error.text()).toStdString(),
                     postgres ? error.nativeErrorCode() : QString());
}

void prepare(QSqlQuery& query, const QString& sql) {
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        fail(sql, query);
    }
}

} // namespace

SqlStatement::SqlStatement(const QSqlDatabase& db, const QString& sql) : m_sql(sql) {
    if (!sql.contains(QLatin1Char('?'))) {
        // Nothing to bind, nothing to reuse; and PostgreSQL prepares only data statements, not schema changes.
        m_owned.emplace(db);
        m_owned->setForwardOnly(true);
        m_query = &*m_owned;
        m_direct = true;
        return;
    }
    auto& slot = t_prepared[db.connectionName()][sql];
    if (!slot) {
        auto prepared = std::make_shared<Prepared>(Prepared{QSqlQuery(db), false});
        prepare(prepared->query, sql);
        slot = std::move(prepared);
    }
    if (slot->inUse) {
        // The same text is still being read by another statement: this one needs its own.
        m_owned.emplace(db);
        prepare(*m_owned, sql);
        m_query = &*m_owned;
        return;
    }
    m_prepared = slot.get();
    m_prepared->inUse = true;
    m_query = &m_prepared->query;
}

SqlStatement::~SqlStatement() {
    m_query->finish();
    if (m_prepared != nullptr) {
        m_prepared->inUse = false;
    }
}

void SqlStatement::forgetConnection(const QString& connectionName) {
    t_prepared.remove(connectionName);
}

SqlStatement& SqlStatement::bindValue(const QVariant& value) {
    m_query->bindValue(m_nextPosition++, value);
    return *this;
}

SqlStatement& SqlStatement::bind(const QString& value) {
    // A null QString would be stored as NULL; an empty text is a value.
    return bindValue(value.isNull() ? QStringLiteral("") : value);
}

SqlStatement& SqlStatement::bind(const std::optional<QString>& value) {
    return value ? bind(*value) : bindValue(QVariant(QMetaType::fromType<QString>()));
}

SqlStatement& SqlStatement::bind(qint64 value) {
    return bindValue(QVariant::fromValue<qlonglong>(value));
}

SqlStatement& SqlStatement::bind(const std::optional<qint64>& value) {
    return value ? bind(*value) : bindValue(QVariant(QMetaType::fromType<qlonglong>()));
}

bool SqlStatement::exec() {
    if (!(m_direct ? m_query->exec(m_sql) : m_query->exec())) {
        fail(m_sql, *m_query);
    }
    return m_query->isSelect() && m_query->next();
}

bool SqlStatement::next() {
    return m_query->next();
}

QString SqlStatement::text(int column) const {
    return m_query->value(column).toString();
}

std::optional<QString> SqlStatement::optionalText(int column) const {
    const auto value = m_query->value(column);
    if (value.isNull()) {
        return std::nullopt;
    }
    return value.toString();
}

qint64 SqlStatement::integer(int column) const {
    return m_query->value(column).toLongLong();
}

std::optional<qint64> SqlStatement::optionalInteger(int column) const {
    const auto value = m_query->value(column);
    if (value.isNull()) {
        return std::nullopt;
    }
    return value.toLongLong();
}
