#include "store/sql_statement.h"

#include "store/store_error.h"

#include <QSqlError>

namespace {

[[noreturn]] void fail(const QString& sql, const QSqlQuery& query) {
    throw StoreError(QStringLiteral("%1: %2").arg(sql.simplified(), query.lastError().text()).toStdString());
}

} // namespace

SqlStatement::SqlStatement(const QSqlDatabase& db, const QString& sql) : m_sql(sql), m_query(db) {
    m_query.setForwardOnly(true);
    if (!m_query.prepare(sql)) {
        fail(m_sql, m_query);
    }
}

SqlStatement& SqlStatement::bind(const QString& value) {
    // A null QString would be stored as NULL; an empty text is a value.
    m_query.addBindValue(value.isNull() ? QStringLiteral("") : value);
    return *this;
}

SqlStatement& SqlStatement::bind(const std::optional<QString>& value) {
    if (value) {
        return bind(*value);
    }
    m_query.addBindValue(QVariant(QMetaType::fromType<QString>()));
    return *this;
}

SqlStatement& SqlStatement::bind(qint64 value) {
    m_query.addBindValue(QVariant::fromValue<qlonglong>(value));
    return *this;
}

SqlStatement& SqlStatement::bind(const std::optional<qint64>& value) {
    if (value) {
        return bind(*value);
    }
    m_query.addBindValue(QVariant(QMetaType::fromType<qlonglong>()));
    return *this;
}

bool SqlStatement::exec() {
    if (!m_query.exec()) {
        fail(m_sql, m_query);
    }
    return m_query.isSelect() && m_query.next();
}

bool SqlStatement::next() {
    return m_query.next();
}

QString SqlStatement::text(int column) const {
    return m_query.value(column).toString();
}

std::optional<QString> SqlStatement::optionalText(int column) const {
    const auto value = m_query.value(column);
    if (value.isNull()) {
        return std::nullopt;
    }
    return value.toString();
}

qint64 SqlStatement::integer(int column) const {
    return m_query.value(column).toLongLong();
}

std::optional<qint64> SqlStatement::optionalInteger(int column) const {
    const auto value = m_query.value(column);
    if (value.isNull()) {
        return std::nullopt;
    }
    return value.toLongLong();
}
