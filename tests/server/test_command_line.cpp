// The tallyvane-server program: its commands, help, exit codes, and a real serve run on a created account.
#include "server/api_test_client.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the program with its default data folder inside a temporary one, so that no run touches the user's data.
Run runServer(const QStringList& arguments, const QByteArray& input = {}) {
    QTemporaryDir home;
    QProcess process;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TALLYVANE_SERVER_BINARY), arguments);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class CommandLineTest final : public QObject {
    Q_OBJECT

private slots:
    void everyCommandHasHelp_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("program") << QStringList{"--help"};
        QTest::newRow("serve") << QStringList{"serve", "--help"};
        QTest::newRow("create-user") << QStringList{"create-user", "--help"};
        QTest::newRow("records") << QStringList{"records", "--help"};
        QTest::newRow("sessions") << QStringList{"sessions", "--help"};
        QTest::newRow("delete-user") << QStringList{"delete-user", "--help"};
    }
    void everyCommandHasHelp() {
        QFETCH(QStringList, arguments);
        const auto run = runServer(arguments);
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.startsWith("Usage: tallyvane-server"));
    }

    void badCommandLinesFailWithAMessage_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("no command") << QStringList{} << "no command";
        QTest::newRow("unknown command") << QStringList{"launch"} << "launch";
        QTest::newRow("unknown option") << QStringList{"serve", "--port", "1"} << "--port";
        QTest::newRow("bad listen") << QStringList{"serve", "--listen", "localhost"} << "--listen";
        QTest::newRow("port out of range") << QStringList{"serve", "--listen", "127.0.0.1:70000"} << "--listen";
        QTest::newRow("bad database") << QStringList{"serve", "--db", "mysql:x"} << "--db";
        QTest::newRow("value missing") << QStringList{"serve", "--data"} << "--data";
        QTest::newRow("no e-mail") << QStringList{"create-user"} << "--email";
        QTest::newRow("not an e-mail") << QStringList{"create-user", "--email", "demo"} << "demo";
        QTest::newRow("two @") << QStringList{"create-user", "--email", "a@b@c"} << "a@b@c";
        QTest::newRow("sessions without action") << QStringList{"sessions"} << "revoke";
        QTest::newRow("delete-user without e-mail") << QStringList{"delete-user"} << "--email";
    }
    void badCommandLinesFailWithAMessage() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, mentions);
        const auto run = runServer(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(mentions), qPrintable(run.err));
    }

    void emptyAndShortPasswordsAreRefused() {
        QTemporaryDir dir;
        const auto empty = runServer({"create-user", "--email", "a@b.test", "--data", dir.path()}, "\n");
        QCOMPARE(empty.exitCode, 2);
        QVERIFY(empty.err.contains("empty"));
        const auto shortOne = runServer({"create-user", "--email", "a@b.test", "--data", dir.path()}, "1234567\n");
        QCOMPARE(shortOne.exitCode, 1);
        QVERIFY2(shortOne.err.contains("at least 8"), qPrintable(shortOne.err));
    }

    void dataIsForItsOwnerOnly() {
        QTemporaryDir parent;
        const auto data = parent.filePath("data");
        QCOMPARE(runServer({"create-user", "--email", "a@b.test", "--data", data}, "a-password\n").exitCode, 0);
        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        const auto files = QDir(data).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        QVERIFY(!files.isEmpty());
        QCOMPARE(QFileInfo(data).permissions() & others, QFileDevice::Permissions());
        for (const auto& file : files) {
            QVERIFY2((file.permissions() & others) == QFileDevice::Permissions(), qPrintable(file.fileName()));
        }

        // A signing key others may read is refused, not used.
        const auto secret = parent.filePath("shared-secret");
        QFile file(secret);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(64, 'k'));
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        const auto refused =
            runServer({"serve", "--listen", "127.0.0.1:0", "--data", data, "--token-secret-file", secret});
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.contains("chmod 600"), qPrintable(refused.err));
    }

    void createdAccountsSignInOnTheServedApi() {
        QTemporaryDir dir;
        const auto email = QStringLiteral("demo@tallyvane.local");
        const QStringList create{"create-user", "--email", email, "--data", dir.path()};
        const auto created = runServer(create, "first-password\n");
        QCOMPARE(created.exitCode, 0);
        QVERIFY(created.out.contains("Created user demo@tallyvane.local"));
        QVERIFY(!created.out.contains("first-password"));

        const auto again = runServer(create, "other-password");
        QCOMPARE(again.exitCode, 1);
        QVERIFY(again.err.contains("--reset-password"));

        const auto reset = runServer(create + QStringList{"--reset-password"}, "second-password");
        QCOMPARE(reset.exitCode, 0);
        QVERIFY(reset.out.contains("New password set"));

        const auto secretPath = dir.filePath("keys/shared-secret");
        QDir(dir.path()).mkdir("keys");
        QProcess server;
        server.start(QStringLiteral(TALLYVANE_SERVER_BINARY),
                     {"serve", "--listen", "127.0.0.1:0", "--data", dir.path(), "--token-secret-file", secretPath});
        server.setReadChannel(QProcess::StandardError);
        QVERIFY(server.waitForReadyRead(30000));
        const auto banner = QString::fromUtf8(server.readAll());
        const auto match = QRegularExpression(R"(http://127\.0\.0\.1:(\d+)/api/v1)").match(banner);
        QVERIFY2(match.hasMatch(), qPrintable(banner));

        // A second server on the same port must fail rather than share the port with the first.
        const auto second = runServer({"serve", "--listen", "127.0.0.1:" + match.captured(1), "--data", dir.path()});
        QCOMPARE(second.exitCode, 1);
        QVERIFY2(second.err.contains("cannot listen"), qPrintable(second.err));

        ApiTestClient client(match.captured(1).toInt());
        QCOMPARE(
            client.post("/api/v1/auth/login", {{"email", email.toStdString()}, {"password", "first-password"}}).status,
            401);
        QCOMPARE(client.login(email.toStdString(), "second-password")["user"]["email"].get<std::string>(),
                 email.toStdString());
        QCOMPARE(client.get("/api/v1/auth/me").status, 200);
        QVERIFY(!(QFile(secretPath).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther)));

        server.terminate();
        QVERIFY(server.waitForFinished(30000));
        QCOMPARE(server.exitStatus(), QProcess::NormalExit);
        QCOMPARE(server.exitCode(), 0);
    }

    // A new password, "sessions revoke" and "delete-user" end sessions on a running server: its access tokens and
    // refresh tokens alike, without a restart.
    void sessionsEndFromTheCommandLine() {
        QTemporaryDir dir;
        const QStringList data{"--data", dir.path()};
        QCOMPARE(runServer(QStringList{"create-user", "--email", "ana@shop.test"} + data, "first-password").exitCode,
                 0);
        QCOMPARE(runServer(QStringList{"create-user", "--email", "bea@shop.test"} + data, "bea-password").exitCode, 0);
        QProcess server;
        server.start(QStringLiteral(TALLYVANE_SERVER_BINARY), QStringList{"serve", "--listen", "127.0.0.1:0"} + data);
        server.setReadChannel(QProcess::StandardError);
        QVERIFY(server.waitForReadyRead(30000));
        const auto match = QRegularExpression(R"(127\.0\.0\.1:(\d+)/)").match(QString::fromUtf8(server.readAll()));
        QVERIFY(match.hasMatch());
        const int port = match.captured(1).toInt();
        const auto signedOut = [port](const ApiTestClient& client, const nlohmann::json& login) {
            return client.get("/api/v1/auth/me").status == 401 &&
                   ApiTestClient(port).post("/api/v1/auth/refresh", {{"refreshToken", login["refreshToken"]}}).status ==
                       401;
        };

        ApiTestClient ana(port);
        auto login = ana.login("ana@shop.test", "first-password");
        QCOMPARE(runServer(QStringList{"create-user", "--email", "ana@shop.test", "--reset-password"} + data,
                           "second-password")
                     .exitCode,
                 0);
        QVERIFY(signedOut(ana, login));

        login = ana.login("ana@shop.test", "second-password");
        QCOMPARE(ana.post("/api/v1/workshops", {{"name", "Taller"}, {"currency", "EUR"}, {"vat", 21}}).status, 201);
        const auto revoked = runServer(QStringList{"sessions", "revoke", "--email", "ana@shop.test"} + data);
        QCOMPARE(revoked.exitCode, 0);
        QVERIFY2(revoked.out.contains("Ended 1 session"), qPrintable(revoked.out));
        QVERIFY(signedOut(ana, login));

        login = ana.login("ana@shop.test", "second-password");
        const QStringList deleteAna{"delete-user", "--email", "ana@shop.test"};
        const auto refused = runServer(deleteAna + data);
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.contains("--transfer-to"), qPrintable(refused.err));
        QCOMPARE(ana.get("/api/v1/auth/me").status, 200);
        const auto deleted = runServer(deleteAna + QStringList{"--transfer-to", "bea@shop.test"} + data);
        QCOMPARE(deleted.exitCode, 0);
        QVERIFY2(deleted.out.contains("1 workshop(s) now belong to bea@shop.test"), qPrintable(deleted.out));
        QVERIFY(signedOut(ana, login));
        QCOMPARE(ApiTestClient(port)
                     .post("/api/v1/auth/login", {{"email", "ana@shop.test"}, {"password", "second-password"}})
                     .status,
                 401);
        ApiTestClient bea(port);
        bea.login("bea@shop.test", "bea-password");
        QCOMPARE(bea.get("/api/v1/workshops").body.size(), std::size_t{1});
        QCOMPARE(runServer(QStringList{"sessions", "revoke", "--email", "ana@shop.test"} + data).exitCode, 1);
        // The e-mail is free again.
        QCOMPARE(runServer(QStringList{"create-user", "--email", "ana@shop.test"} + data, "third-password").exitCode,
                 0);

        server.terminate();
        QVERIFY(server.waitForFinished(30000));
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "test_command_line.moc"
