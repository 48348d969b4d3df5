#include "server/test_server.h"

#include "auth/user_accounts.h"
#include "http/api_server.h"
#include "store/database.h"
#include "store/sql_statement.h"
#include "store/user_store.h"

#include <stdexcept>

TestServer::TestServer() : TestServer(nullptr, std::make_shared<ManualClock>(), QString()) {}

std::unique_ptr<TestServer> TestServer::besides(const TestServer& first) {
    return std::unique_ptr<TestServer>(new TestServer(first.m_database, first.m_clock, first.m_tokenSecretPath));
}

std::unique_ptr<TestServer> TestServer::configured(const std::function<void(ServerConfig&)>& adjust) {
    return std::unique_ptr<TestServer>(new TestServer(nullptr, std::make_shared<ManualClock>(), QString(), adjust));
}

TestServer::TestServer(std::shared_ptr<TestDatabase> database, std::shared_ptr<ManualClock> clock,
                       QString tokenSecretPath, const std::function<void(ServerConfig&)>& adjust)
    : m_database(database ? std::move(database) : std::make_shared<TestDatabase>()), m_clock(std::move(clock)),
      m_tokenSecretPath(tokenSecretPath.isEmpty() ? m_dir.filePath(QStringLiteral("token-secret"))
                                                  : std::move(tokenSecretPath)) {
    ServerConfig config;
    config.listenHost = QStringLiteral("127.0.0.1");
    config.listenPort = 0;
    config.database = m_database->url();
    config.tokenSecretPath = m_tokenSecretPath;
    config.passwordCost = PasswordHasher::Cost::minimal();
    config.clock = m_clock;
    config.threads = 8;
    config.defaultTimeZone = QStringLiteral("Europe/Madrid");
    config.logSink = [this](const std::string& line) {
        std::lock_guard lock(m_logMutex);
        m_log.push_back(line);
    };
    if (adjust) {
        adjust(config);
    }
    m_server = std::make_unique<ApiServer>(config);
    m_port = m_server->bind();
    m_thread = std::thread([this] { m_server->serve(); });
}

TestServer::~TestServer() {
    m_server->stop();
    m_thread.join();
}

QString TestServer::databasePath() const {
    return m_database->url().location;
}

QString TestServer::databaseOption() const {
    const auto& url = m_database->url();
    return (url.kind == DatabaseUrl::Kind::Sqlite ? QStringLiteral("sqlite:") : QStringLiteral("postgres:")) +
           url.location;
}

QString TestServer::tokenSecretPath() const {
    return m_tokenSecretPath;
}

std::vector<std::string> TestServer::logLines() const {
    std::lock_guard lock(m_logMutex);
    return m_log;
}

QString TestServer::createUser(const std::string& email, const std::string& password) {
    UserAccounts(m_server->database(), m_server->passwordHasher(), *m_clock)
        .createUser(QString::fromStdString(email), password, false);
    const auto user = m_server->database().read(
        [&](QSqlDatabase& db) { return UserStore(db).findByEmail(QString::fromStdString(email)); });
    if (!user) {
        throw std::runtime_error("the test user was not stored");
    }
    return user->id;
}

ApiTestClient TestServer::signedIn(const std::string& email) {
    const std::string password = passwordOf(email);
    createUser(email, password);
    auto client = this->client();
    client.login(email, password);
    return client;
}

qint64 TestServer::queryInteger(const QString& sql, const QStringList& values) {
    return m_server->database().read([&](QSqlDatabase& db) {
        SqlStatement query(db, sql);
        for (const auto& value : values) {
            query.bind(value);
        }
        return query.exec() ? query.integer(0) : qint64{-1};
    });
}

std::vector<QStringList> TestServer::queryRows(const QString& sql, int columns, const QStringList& values) {
    return m_server->database().read([&](QSqlDatabase& db) {
        SqlStatement query(db, sql);
        for (const auto& value : values) {
            query.bind(value);
        }
        std::vector<QStringList> rows;
        for (bool row = query.exec(); row; row = query.next()) {
            QStringList texts;
            for (int column = 0; column < columns; ++column) {
                texts << query.optionalText(column).value_or(QString());
            }
            rows.push_back(texts);
        }
        return rows;
    });
}

void TestServer::execute(const QString& sql, const QStringList& values) {
    m_server->database().write([&](QSqlDatabase& db) {
        SqlStatement statement(db, sql);
        for (const auto& value : values) {
            statement.bind(value);
        }
        statement.exec();
    });
}
