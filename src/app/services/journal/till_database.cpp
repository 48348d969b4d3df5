#include "services/journal/till_database.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>

namespace {

const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS operations ("
    " sequence INTEGER PRIMARY KEY AUTOINCREMENT,"
    " id TEXT NOT NULL UNIQUE,"
    " kind TEXT NOT NULL,"
    " method TEXT NOT NULL,"
    " path TEXT NOT NULL,"
    " body BLOB NOT NULL,"
    " summary TEXT NOT NULL,"
    " depends_on TEXT,"
    " created_at INTEGER NOT NULL,"
    " state TEXT NOT NULL,"
    " attempts INTEGER NOT NULL DEFAULT 0,"
    " last_error TEXT NOT NULL DEFAULT '',"
    " status_code INTEGER,"
    " result BLOB,"
    " offline INTEGER NOT NULL DEFAULT 0,"
    " next_attempt_at INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS catalogue_items ("
    " workshop_id TEXT NOT NULL,"
    " item_id TEXT NOT NULL,"
    " upc TEXT NOT NULL,"
    " name TEXT NOT NULL,"
    " record BLOB NOT NULL,"
    " PRIMARY KEY (workshop_id, item_id))",
    "CREATE INDEX IF NOT EXISTS catalogue_items_upc ON catalogue_items (workshop_id, upc)",
};

} // namespace

TillDatabase::TillDatabase(const QString& path)
    : m_path(path), m_connectionName(QStringLiteral("till-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(path);
    m_open = m_db.open() && prepare();
}

TillDatabase::~TillDatabase() {
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool TillDatabase::prepare() {
    QSqlQuery query(m_db);
    // WAL with FULL: every commit reaches the disk before it returns, without rewriting the main file each time.
    if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL")) ||
        !query.exec(QStringLiteral("PRAGMA synchronous=FULL")))
        return false;
    query.exec(QStringLiteral("PRAGMA busy_timeout=5000"));
    for (const char* statement : kSchema)
        if (!query.exec(QString::fromLatin1(statement)))
            return false;
    return true;
}

QString TillDatabase::pathFor(const QString& baseUrl, const QString& accountKey) {
    const QByteArray name =
        QCryptographicHash::hash((baseUrl + u'\n' + accountKey).toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/till/") +
           QString::fromLatin1(name) + QStringLiteral(".sqlite");
}
