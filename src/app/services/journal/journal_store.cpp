#include "services/journal/journal_store.h"

#include "services/journal/till_database.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

const QString kColumns =
    QStringLiteral("sequence, id, kind, method, path, body, summary, depends_on, created_at, state,"
                   " attempts, last_error, status_code, result, offline, next_attempt_at");

QString stateName(JournalState state) {
    switch (state) {
    case JournalState::pending:
        return QStringLiteral("pending");
    case JournalState::stored:
        return QStringLiteral("stored");
    case JournalState::refused:
        return QStringLiteral("refused");
    }
    return QStringLiteral("pending");
}

JournalState stateFrom(const QString& name) {
    if (name == QLatin1String("stored"))
        return JournalState::stored;
    if (name == QLatin1String("refused"))
        return JournalState::refused;
    return JournalState::pending;
}

// The driver binds a null string or array as NULL, which the NOT NULL columns refuse: an empty one is meant.
QVariant notNullText(const QString& value) {
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

QVariant notNullBytes(const QByteArray& value) {
    return value.isNull() ? QVariant(QByteArray("")) : QVariant(value);
}

QVariant optionalText(const std::optional<QString>& text) {
    return text ? QVariant(*text) : QVariant(QMetaType(QMetaType::QString));
}

QDateTime fromMs(const QVariant& value) {
    return QDateTime::fromMSecsSinceEpoch(value.toLongLong(), Qt::UTC);
}

JournalEntry read(const QSqlQuery& query) {
    JournalEntry entry;
    entry.sequence = query.value(0).toLongLong();
    entry.id = query.value(1).toString();
    entry.intent.kind = query.value(2).toString();
    entry.intent.method = query.value(3).toString().toLatin1();
    entry.intent.path = query.value(4).toString();
    entry.intent.body = query.value(5).toByteArray();
    entry.intent.summary = query.value(6).toString();
    if (!query.value(7).isNull())
        entry.intent.dependsOn = query.value(7).toString();
    entry.createdAt = fromMs(query.value(8));
    entry.state = stateFrom(query.value(9).toString());
    entry.attempts = query.value(10).toInt();
    entry.lastError = query.value(11).toString();
    if (!query.value(12).isNull())
        entry.statusCode = query.value(12).toInt();
    entry.result = query.value(13).toByteArray();
    entry.offline = query.value(14).toBool();
    entry.nextAttemptAt = fromMs(query.value(15));
    return entry;
}

} // namespace

JournalStore::JournalStore(TillDatabase& database) : m_database(database) {}

std::optional<JournalEntry> JournalStore::append(const QString& id, const JournalIntent& intent, const QDateTime& now) {
    QSqlQuery query(m_database.connection());
    query.prepare(
        QStringLiteral("INSERT INTO operations (id, kind, method, path, body, summary, depends_on, created_at,"
                       " state) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    query.addBindValue(id);
    query.addBindValue(intent.kind);
    query.addBindValue(QString::fromLatin1(intent.method));
    query.addBindValue(intent.path);
    query.addBindValue(notNullBytes(intent.body));
    query.addBindValue(notNullText(intent.summary));
    query.addBindValue(optionalText(intent.dependsOn));
    query.addBindValue(now.toMSecsSinceEpoch());
    query.addBindValue(stateName(JournalState::pending));
    if (!query.exec())
        return std::nullopt;
    return find(id);
}

std::optional<JournalEntry> JournalStore::find(const QString& id) const {
    QSqlQuery query(m_database.connection());
    query.prepare(QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM operations WHERE id = ?"));
    query.addBindValue(id);
    if (!query.exec() || !query.next())
        return std::nullopt;
    return read(query);
}

QList<JournalEntry> JournalStore::entries() const {
    QSqlQuery query(m_database.connection());
    query.setForwardOnly(true);
    QList<JournalEntry> all;
    if (!query.exec(QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM operations ORDER BY sequence")))
        return all;
    while (query.next())
        all.append(read(query));
    return all;
}

bool JournalStore::update(const JournalEntry& entry) {
    QSqlQuery query(m_database.connection());
    query.prepare(QStringLiteral("UPDATE operations SET state = ?, attempts = ?, last_error = ?, status_code = ?,"
                                 " result = ?, offline = ?, next_attempt_at = ? WHERE id = ?"));
    query.addBindValue(stateName(entry.state));
    query.addBindValue(entry.attempts);
    query.addBindValue(notNullText(entry.lastError));
    query.addBindValue(entry.statusCode ? QVariant(*entry.statusCode) : QVariant(QMetaType(QMetaType::Int)));
    query.addBindValue(entry.result);
    query.addBindValue(entry.offline ? 1 : 0);
    query.addBindValue(entry.nextAttemptAt.isValid() ? entry.nextAttemptAt.toMSecsSinceEpoch() : 0);
    query.addBindValue(entry.id);
    return query.exec() && query.numRowsAffected() == 1;
}

bool JournalStore::remove(const QString& id) {
    QSqlQuery query(m_database.connection());
    query.prepare(QStringLiteral("DELETE FROM operations WHERE id = ?"));
    query.addBindValue(id);
    return query.exec();
}

int JournalStore::purgeStored(const QDateTime& before) {
    QSqlQuery query(m_database.connection());
    query.prepare(QStringLiteral("DELETE FROM operations WHERE state = 'stored' AND created_at < ? AND id NOT IN"
                                 " (SELECT depends_on FROM operations WHERE state <> 'stored'"
                                 " AND depends_on IS NOT NULL)"));
    query.addBindValue(before.toMSecsSinceEpoch());
    return query.exec() ? query.numRowsAffected() : 0;
}
