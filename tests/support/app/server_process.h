#pragma once
// The real tallyvane-server for end-to-end tests: a temporary data folder, a user created through the command
// line, and `serve` on a free loopback port. Stopped and removed when it goes.
//
//     ServerProcess server;
//     QVERIFY2(server.start(), qPrintable(server.failure()));
//     server.createUser("ana@example.com", "secret-1");
//     BackendSettings::setBaseUrl(server.baseUrl());

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class ServerProcess final {
public:
    ServerProcess();
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Starts the server and waits until it has said where it listens; false with failure() otherwise.
    bool start();
    bool createUser(const QString& email, const QString& password);

    // "http://127.0.0.1:{port}/api/v1"
    QString baseUrl() const { return m_baseUrl; }
    QString dataDir() const { return m_data.path(); }
    QString failure() const { return m_failure; }

    QString logPath() const { return m_data.filePath(QStringLiteral("server.log")); }

private:
    QTemporaryDir m_data;
    QProcess m_process;
    QString m_baseUrl;
    QString m_failure;
};
