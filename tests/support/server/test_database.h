#pragma once
// The database test servers run on: a SQLite file in a temporary folder, or, when TALLYVANE_TEST_DB names a
// PostgreSQL cluster ("postgres:CONNINFO"), a schema of its own in that cluster, dropped again at the end.

#include "store/database_url.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

class Database;

class TestDatabase final {
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const DatabaseUrl& url() const { return m_url; }

private:
    QTemporaryDir m_dir;
    DatabaseUrl m_url;
    std::unique_ptr<Database> m_cluster;
    QString m_schema;
};
