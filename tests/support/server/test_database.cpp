#include "server/test_database.h"

#include "store/database.h"
#include "store/sql_statement.h"

#include <QRandomGenerator>
#include <stdexcept>

TestDatabase::TestDatabase() : m_url(DatabaseUrl::sqliteFile(m_dir.filePath(QStringLiteral("tallyvane.db")))) {
    const auto configured = qEnvironmentVariable("TALLYVANE_TEST_DB");
    if (configured.isEmpty()) {
        return;
    }
    const auto cluster = DatabaseUrl::parse(configured);
    if (!cluster || cluster->kind != DatabaseUrl::Kind::Postgres) {
        throw std::runtime_error("TALLYVANE_TEST_DB must be postgres:CONNINFO");
    }
    m_schema = QStringLiteral("test_%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
    // The cluster's notices (what a schema drop takes with it) are of no interest here.
    m_cluster = std::make_unique<Database>(DatabaseUrl{
        DatabaseUrl::Kind::Postgres, cluster->location + QStringLiteral(" options='-c client_min_messages=warning'")});
    m_cluster->write(
        [&](QSqlDatabase& db) { SqlStatement(db, QStringLiteral("CREATE SCHEMA %1").arg(m_schema)).exec(); });
    // Named after the schema too, so that a test can tell its own connections from other tests' ones.
    m_url = DatabaseUrl{DatabaseUrl::Kind::Postgres,
                        cluster->location +
                            QStringLiteral(" options='-c search_path=%1' application_name=%1").arg(m_schema)};
}

TestDatabase::~TestDatabase() {
    if (m_cluster) {
        m_cluster->write(
            [&](QSqlDatabase& db) { SqlStatement(db, QStringLiteral("DROP SCHEMA %1 CASCADE").arg(m_schema)).exec(); });
    }
}
