#pragma once
// A tallyvane-server running in this process on a free loopback port, over a database of its own (TestDatabase:
// SQLite, or PostgreSQL when TALLYVANE_TEST_DB says so), with a manual clock, the cheapest password hashing, workshops
// in Europe/Madrid by default and its log lines kept for inspection.

#include "server/api_test_client.h"
#include "server/manual_clock.h"
#include "server/test_database.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ApiServer;
struct ServerConfig;

class TestServer final {
public:
    TestServer();
    ~TestServer();
    // A second server on the database, signing key and clock of `first`, as another process of one deployment.
    static std::unique_ptr<TestServer> besides(const TestServer& first);
    // A server whose configuration `adjust` changes first (limits, threads).
    static std::unique_ptr<TestServer> configured(const std::function<void(ServerConfig&)>& adjust);

    int port() const { return m_port; }
    ManualClock& clock() { return *m_clock; }
    ApiServer& server() { return *m_server; }
    QString dataDir() const { return m_dir.path(); }
    QString databasePath() const;
    // As the --db option of the program takes it: "sqlite:PATH" or "postgres:CONNINFO".
    QString databaseOption() const;
    QString tokenSecretPath() const;
    std::vector<std::string> logLines() const;

    // Reaches past the API into the database, for what the API does not show (the stock ledger) or cannot set up.
    qint64 queryInteger(const QString& sql, const QStringList& values = {});
    // The rows of a query, each as the texts of its first `columns` columns.
    std::vector<QStringList> queryRows(const QString& sql, int columns, const QStringList& values = {});
    void execute(const QString& sql, const QStringList& values = {});

    // Creates a user directly in the database and gives its id.
    QString createUser(const std::string& email, const std::string& password);
    ApiTestClient client() const { return ApiTestClient(m_port); }
    // The password signedIn() gives the user with that e-mail.
    static std::string passwordOf(const std::string& email) { return "password-of-" + email; }
    // A client signed in as a new user with that e-mail.
    ApiTestClient signedIn(const std::string& email);

private:
    TestServer(std::shared_ptr<TestDatabase> database, std::shared_ptr<ManualClock> clock, QString tokenSecretPath,
               const std::function<void(ServerConfig&)>& adjust = {});

    QTemporaryDir m_dir;
    std::shared_ptr<TestDatabase> m_database;
    std::shared_ptr<ManualClock> m_clock;
    QString m_tokenSecretPath;
    std::unique_ptr<ApiServer> m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_logMutex;
    std::vector<std::string> m_log;
};
