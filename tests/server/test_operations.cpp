// Running the server: the health check, connections to PostgreSQL that it dropped, built-in TLS, and backup and
// restore of a SQLite database while it is in use.
#include "server/shop_builder.h"
#include "server/test_server.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <thread>

using nlohmann::json;

namespace {

// Exit code and captured output of one run of the server binary. The tests compare the code and
// search the text of out and err for the message they expect.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the server binary with the given arguments and feeds input to its standard input. It then
// waits up to 60 seconds for the process to end. If it has not ended by then, the exit code and
// output are read as they stand, so a hung command shows up as a failed comparison.
Run runServer(const QStringList& arguments, const QByteArray& input = {}) {
    QProcess process;
    process.start(QStringLiteral(TALLYVANE_SERVER_BINARY), arguments);
    process.write(input);
    // Closing standard input marks its end, so a command that reads a password from it does not
    // wait for more. The create-user runs below pass their passwords this way.
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// One integer from a SQLite file, read with a connection of its own.
qint64 sqliteInteger(const QString& path, const QString& sql) {
    // -1 comes back when the file cannot be opened, the query fails or the query returns no row. A
    // comparison with a real count then fails visibly.
    qint64 value = -1;
    {
        // The connection and its query live only inside this block. removeDatabase below must run
        // after both are destroyed, or Qt reports that the connection is still in use.
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("inspect"));
        db.setDatabaseName(path);
        // Read-only, so inspecting a backup or a kept copy does not change it. A path with no file
        // then gives -1 instead of creating an empty database there.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(sql) && query.next()) {
                value = query.value(0).toLongLong();
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("inspect"));
    return value;
}

qint64 userCount(const QString& path) {
    return sqliteInteger(path, QStringLiteral("SELECT COUNT(*) FROM users"));
}

// The tests run on SQLite unless TALLYVANE_TEST_DB holds a postgres: option. Tests that only make
// sense for one engine skip themselves with this check.
bool onPostgres() {
    return qEnvironmentVariable("TALLYVANE_TEST_DB").startsWith(QStringLiteral("postgres:"));
}

} // namespace

// Some slots run a TestServer in this process. Others run the server binary as its own process on
// a temporary data folder, the way an operator would.
class OperationsTest final : public QObject {
    Q_OBJECT

private slots:
    void healthAnswersWithoutSignIn() {
        TestServer server;
        // The client used here has not signed in, so a 200 shows the health route needs no
        // session.
        const auto reply = server.client().get("/api/v1/health");
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.body, json({{"status", "ok"}}));
    }

    void requestsGoOnAfterTheDatabaseDroppedTheirConnections() {
        if (!onPostgres()) {
            QSKIP("a PostgreSQL server drops its connections when it restarts; SQLite has none to drop");
        }
        TestServer server;
        const auto client = server.signedIn("owner@workshop.test");
        const auto workshop = ShopBuilder(client).workshop();
        for (int request = 0; request < 8; ++request) { // so that every request thread has its connection
            QCOMPARE(client.get("/api/v1/workshops").status, 200);
        }
        // Ends every PostgreSQL backend that has this session's application_name, except the
        // session running the statement. This cuts the connections the server holds, as a restart
        // of PostgreSQL would.
        server.execute("SELECT pg_terminate_backend(pid) FROM pg_stat_activity"
                       " WHERE application_name = current_setting('application_name') AND pid <> pg_backend_pid()");
        // Twice as many requests as the warm-up, each of which must answer 200. A request that
        // meets a cut connection must still succeed, and its raw reply is shown if it does not.
        for (int request = 0; request < 16; ++request) {
            const auto reply = client.get("/api/v1/workshops/" + workshop + "/summary");
            QVERIFY2(reply.status == 200, reply.raw.c_str());
        }
        QCOMPARE(client.get("/api/v1/health").status, 200);
    }

    void tlsServesHttpsWithTheGivenCertificate() {
        QTemporaryDir dir;
        const auto certificate = dir.filePath("cert.pem");
        const auto key = dir.filePath("key.pem");
        const auto otherKey = dir.filePath("other-key.pem");
        QProcess openssl;
        openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                                  "-subj", "/CN=localhost", "-addext", "subjectAltName=IP:127.0.0.1", "-days", "1",
                                  "-keyout", key, "-out", certificate});
        QVERIFY(openssl.waitForFinished(30000) && openssl.exitCode() == 0);
        // A second key that has nothing to do with the certificate, used at the end to start the
        // server with a mismatched pair.
        openssl.start("openssl",
                      {"genpkey", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:P-256", "-out", otherKey});
        QVERIFY(openssl.waitForFinished(30000) && openssl.exitCode() == 0);

        // Port 0 lets the system choose a free port. The server names the port it got in the
        // banner it writes to standard error, which is read next.
        const QStringList serve{"serve", "--listen", "127.0.0.1:0", "--data", dir.path()};
        QProcess server;
        server.start(QStringLiteral(TALLYVANE_SERVER_BINARY),
                     serve + QStringList{"--tls-cert", certificate, "--tls-key", key});
        server.setReadChannel(QProcess::StandardError);
        QVERIFY(server.waitForReadyRead(30000));
        const auto banner = QString::fromUtf8(server.readAll());
        const auto match = QRegularExpression(R"(https://127\.0\.0\.1:(\d+)/api/v1)").match(banner);
        QVERIFY2(match.hasMatch(), qPrintable(banner));
        const int port = match.captured(1).toInt();

        // The client trusts only the generated certificate as its authority and verifies the
        // server against it. A 200 therefore shows the server presents that certificate.
        httplib::SSLClient secure("127.0.0.1", port);
        secure.set_ca_cert_path(certificate.toStdString().c_str());
        secure.enable_server_certificate_verification(true);
        const auto answer = secure.Get("/api/v1/health");
        // answer is empty when the connection or the handshake failed, and its error is printed
        // then.
        QVERIFY2(answer, httplib::to_string(answer.error()).c_str());
        QCOMPARE(answer->status, 200);
        // A plain HTTP client on the same port must get no response.
        QVERIFY(!httplib::Client("127.0.0.1", port).Get("/api/v1/health")); // no plain HTTP on the TLS port

        // The server is stopped before the next runs, which start their own processes on the same
        // data folder.
        server.terminate();
        QVERIFY(server.waitForFinished(30000));

        // A certificate without a key is rejected as an argument error, exit code 2, and the
        // message names the missing option.
        const auto halfConfigured = runServer(serve + QStringList{"--tls-cert", certificate});
        QCOMPARE(halfConfigured.exitCode, 2);
        QVERIFY(halfConfigured.err.contains("--tls-key"));
        // A key that does not belong to the certificate passes the argument check, but start-up
        // fails with exit code 1.
        const auto mismatched = runServer(serve + QStringList{"--tls-cert", certificate, "--tls-key", otherKey});
        QCOMPARE(mismatched.exitCode, 1);
        QVERIFY2(mismatched.err.contains("TLS key"), qPrintable(mismatched.err));
    }

    void backupIsAConsistentCopyTakenWhileSalesGoOn() {
        if (onPostgres()) {
            QSKIP("backup copies SQLite databases");
        }
        TestServer server;
        const auto client = server.signedIn("owner@workshop.test");
        const ShopBuilder shop(client);
        const auto workshop = shop.workshop();
        // A stock of one million, so the selling thread never runs out. Each sale lowers it by
        // one, which the checks below use to count sales in the copy.
        const auto item = shop.item(shop.inventory(workshop), "1", 1'000'000);
        std::atomic<bool> selling{true};
        std::atomic<int> sold{0};
        // Sells one unit again and again until told to stop, counting each sale answered 201. This
        // keeps writes going while the backup runs.
        std::thread till([&] {
            while (selling) {
                if (shop.sale(workshop, ShopBuilder::line(item, 1)).status == 201) {
                    ++sold;
                }
            }
        });
        // Polls until more than five sales are counted, so the backup has sales to copy.
        QTRY_VERIFY(sold > 5);
        QTemporaryDir dir;
        const auto backup = dir.filePath("backup.db");
        // The backup runs as its own process on the server's live database file while the thread
        // keeps selling.
        const auto run = runServer({"backup", "--db", "sqlite:" + server.databasePath(), "--to", backup});
        // Selling stops only once the backup command has returned. The thread is joined before any
        // check, so sold holds its final value.
        selling = false;
        till.join();
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(backup), qPrintable(run.out));

        // Masking out owner read and write must leave no bit set: nobody but the owner may read
        // the copy.
        QCOMPARE(QFile(backup).permissions() & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::Permissions());
        const auto sales = sqliteInteger(backup, "SELECT COUNT(*) FROM sales");
        // More than five sales existed before the backup started, and the copy cannot hold more
        // than were sold by the end.
        QVERIFY(sales > 5 && sales <= sold);
        // Every sale in the copy came with its lines, its invoice and its stock movement: one snapshot.
        QCOMPARE(sqliteInteger(backup, "SELECT COUNT(*) FROM sale_lines"), sales);
        QCOMPARE(sqliteInteger(backup, "SELECT COUNT(*) FROM invoices"), sales);
        // Stock starts at 1000000 and each sale takes one unit, so 1000000 minus the stock left is
        // the number of sales in the copy. After 42 sales the item holds 999958, giving 42.
        QCOMPARE(sqliteInteger(backup, "SELECT 1000000 - quantity FROM items"), sales);

        // A second backup to the same path fails with exit code 1. The folder must still hold only
        // the first file, with nothing partial beside it.
        const auto again = runServer({"backup", "--db", "sqlite:" + server.databasePath(), "--to", backup});
        QCOMPARE(again.exitCode, 1);
        QVERIFY(again.err.contains("already exists"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"backup.db"});

        // The copy keeps every sale's billing record, whole and still append-only.
        QCOMPARE(sqliteInteger(backup, "SELECT COUNT(*) FROM billing_records"), sales);
        // Only the number of triggers on billing_records is checked, not their names: the copy
        // must define three.
        QCOMPARE(sqliteInteger(backup, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger'"
                                       " AND tbl_name = 'billing_records'"),
                 qint64{3});
        // The server's own records command verifies the copy. It must report one verified record
        // per sale.
        const auto verified = runServer({"records", "verify", "--db", "sqlite:" + backup});
        QCOMPARE(verified.exitCode, 0);
        QVERIFY2(verified.out.contains(QStringLiteral("%1 billing records verified").arg(sales)),
                 qPrintable(verified.out));
    }

    void restorePutsABackupInPlaceAndKeepsTheDatabaseAsItWas() {
        QTemporaryDir dir;
        const auto data = dir.filePath("data");
        const auto database = data + "/tallyvane.db";
        const auto backup = dir.filePath("backup.db");
        // create-user reads its password from standard input. --data names a folder whose database
        // is tallyvane.db, the path checked below.
        QCOMPARE(runServer({"create-user", "--email", "ana@example.com", "--data", data}, "password-1").exitCode, 0);
        // The backup is taken with one user, and a second user is added after it. The live
        // database and the backup then differ by exactly one user.
        QCOMPARE(runServer({"backup", "--data", data, "--to", backup}).exitCode, 0);
        QCOMPARE(runServer({"create-user", "--email", "bea@example.com", "--data", data}, "password-2").exitCode, 0);
        QCOMPARE(userCount(database), qint64{2});

        // Restore installs the backup as tallyvane.db and keeps the file it replaced beside it,
        // under a before-restore- name. Standard output names that kept file.
        const auto restored = runServer({"restore", "--data", data, "--from", backup});
        QCOMPARE(restored.exitCode, 0);
        QCOMPARE(userCount(database), qint64{1});
        const auto kept = QDir(data).entryList({"tallyvane.db.before-restore-*"});
        QCOMPARE(kept.size(), 1);
        // The kept file still has both users, while the restored database has only the first.
        QCOMPARE(userCount(data + "/" + kept.first()), qint64{2});
        QVERIFY(restored.out.contains(kept.first()));
    }

    void restoreChecksAndInstallsTheCopyItMade() {
        if (onPostgres()) {
            QSKIP("restore replaces SQLite databases");
        }
        QTemporaryDir dir;
        // A file-level copy of a live data folder: most of what it holds is still in its -wal.
        const auto live = dir.filePath("live.db");
        {
            // The server is still running while its files are copied. The copy of the main file
            // therefore lacks what sits only in the -wal, and the block's end stops the server.
            TestServer server;
            const auto client = server.signedIn("owner@workshop.test");
            const ShopBuilder shop(client);
            const auto workshop = shop.workshop();
            const auto item = shop.item(shop.inventory(workshop), "1", 10);
            QCOMPARE(shop.sale(workshop, ShopBuilder::line(item, 1)).status, 201);
            QVERIFY(QFile::copy(server.databasePath(), live));
            // The -wal is copied apart from the main file, as a file-level copy would be. Restore
            // must read it into what it installs.
            QVERIFY(QFile::copy(server.databasePath() + "-wal", live + "-wal"));
        }
        // A non-empty -wal shows the copy really depends on it.
        QVERIFY(QFileInfo(live + "-wal").size() > 0);
        const auto data = dir.filePath("data");
        const auto database = data + "/tallyvane.db";
        QCOMPARE(runServer({"create-user", "--email", "ana@example.com", "--data", data}, "password-1").exitCode, 0);

        const auto first = runServer({"restore", "--data", data, "--from", live});
        QCOMPARE(first.exitCode, 0);
        // The summary counts one workshop, item, sale and invoice. These are present only if the
        // -wal's contents reached the restored database.
        QVERIFY2(first.out.contains("1 workshops, 1 items, 1 sales and 1 invoices"), qPrintable(first.out));
        QCOMPARE(sqliteInteger(database, "SELECT COUNT(*) FROM sales"), qint64{1});
        // After restore the installed database has no -wal or an empty one, so all its data is in
        // the main file.
        QVERIFY(!QFileInfo::exists(database + "-wal") || QFileInfo(database + "-wal").size() == 0);
        // A second restore within the same second keeps its own copy of the database as it was.
        QCOMPARE(runServer({"restore", "--data", data, "--from", live}).exitCode, 0);
        const auto kept = QDir(data).entryList({"tallyvane.db.before-restore-*"});
        // One kept file per restore: the two names must differ even within one second.
        QCOMPARE(kept.size(), 2);
        // Summing the two counts avoids depending on which kept name sorts first.
        QCOMPARE(userCount(data + "/" + kept.first()) + userCount(data + "/" + kept.last()), qint64{2});

        const auto migrationsOnly = dir.filePath("migrations-only.db");
        {
            // A database holding only a schema_migrations table with versions 1 to 4 and none of
            // the other tables. Restore must reject it as incomplete.
            auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
            db.setDatabaseName(migrationsOnly);
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec("CREATE TABLE schema_migrations (version INTEGER PRIMARY KEY, applied_at BIGINT)"));
            QVERIFY(query.exec("INSERT INTO schema_migrations VALUES (1, 0), (2, 0), (3, 0), (4, 0)"));
        }
        // Runs after the block, once the connection and its query are destroyed.
        QSqlDatabase::removeDatabase(QStringLiteral("bare"));
        const auto damaged = dir.filePath("damaged.db");
        // The damaged source starts as a copy of the restored database. Two 4096-byte pages' worth
        // of bytes from offset 8192 are overwritten, so the file must hold at least four such
        // pages for the overwrite to stay inside it.
        QVERIFY(QFile::copy(database, damaged));
        {
            QFile file(damaged);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.size() >= 4 * 4096);
            file.seek(2 * 4096);
            file.write(QByteArray(2 * 4096, '\xa5'));
        }
        // Each refused source, paired with the text its error must contain.
        const QList<std::pair<QString, QString>> refused = {
            {migrationsOnly, "not a complete tallyvane-server database"},
            {damaged, "damaged"},
        };
        for (const auto& [source, mentions] : refused) {
            const auto run = runServer({"restore", "--data", data, "--from", source});
            QCOMPARE(run.exitCode, 1);
            QVERIFY2(run.err.contains(mentions), qPrintable(run.err));
        }
        // The refusals left the database with its one sale and made no third kept copy. No file
        // with .restoring in its name is left behind.
        QCOMPARE(sqliteInteger(database, "SELECT COUNT(*) FROM sales"), qint64{1});
        QCOMPARE(QDir(data).entryList({"tallyvane.db.before-restore-*"}).size(), 2);
        QCOMPARE(QDir(data).entryList({"*.restoring*"}), QStringList());
    }

    void restoreRefusesWhatWouldLoseData() {
        QTemporaryDir dir;
        const auto data = dir.filePath("data");
        const auto database = data + "/tallyvane.db";
        const auto backup = dir.filePath("backup.db");
        QCOMPARE(runServer({"create-user", "--email", "ana@example.com", "--data", data}, "password-1").exitCode, 0);
        QCOMPARE(runServer({"backup", "--data", data, "--to", backup}).exitCode, 0);

        QFile notADatabase(dir.filePath("notes.txt"));
        QVERIFY(notADatabase.open(QIODevice::WriteOnly));
        // 8192 bytes of text with no SQLite header, long enough that size alone does not give it
        // away.
        notADatabase.write(QByteArray(8192, 'x'));
        notADatabase.close();
        // A copy of the backup with an extra schema_migrations row for version 9999, so it claims
        // a later schema than the server's.
        const auto newer = dir.filePath("newer.db");
        QVERIFY(QFile::copy(backup, newer));
        {
            auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newer"));
            db.setDatabaseName(newer);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec("INSERT INTO schema_migrations (version, applied_at) VALUES (9999, 0)"));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("newer"));

        // Arguments added after restore --data, the exit code they must give, and text the error
        // must contain.
        struct Case {
            QStringList arguments;
            int exitCode;
            QString mentions;
        };
        // A missing file, a file that is not a database, and a newer schema each fail with exit
        // code 1. A postgres: option is an argument error, exit code 2, whose message mentions
        // pg_restore.
        const QList<Case> cases = {
            {{"--from", dir.filePath("missing.db")}, 1, "no file"},
            {{"--from", notADatabase.fileName()}, 1, "not a SQLite database"},
            {{"--from", newer}, 1, "newer"},
            {{"--from", backup, "--db", "postgres:host=/nonexistent"}, 2, "pg_restore"},
        };
        for (const auto& wrong : cases) {
            const auto run = runServer(QStringList{"restore", "--data", data} + wrong.arguments);
            QCOMPARE(run.exitCode, wrong.exitCode);
            QVERIFY2(run.err.contains(wrong.mentions), qPrintable(run.err));
        }
        // None of the failed restores touched the database, which still has its one user.
        QCOMPARE(userCount(database), qint64{1});

        // While a server has the database open, it stays.
        QProcess server;
        // A server on the same folder. Once it has written to standard error, it is taken to have
        // the database open.
        server.start(QStringLiteral(TALLYVANE_SERVER_BINARY), {"serve", "--listen", "127.0.0.1:0", "--data", data});
        server.setReadChannel(QProcess::StandardError);
        QVERIFY(server.waitForReadyRead(30000));
        const auto busy = runServer({"restore", "--data", data, "--from", backup});
        QCOMPARE(busy.exitCode, 1);
        QVERIFY2(busy.err.contains("in use"), qPrintable(busy.err));
        server.terminate();
        QVERIFY(server.waitForFinished(30000));
        // No before-restore copy was made by any of the refused restores.
        QCOMPARE(QDir(data).entryList({"*.before-restore-*"}), QStringList());
        // backup with a postgres: option is also an argument error, with exit code 2.
        QCOMPARE(runServer({"backup", "--db", "postgres:host=/nonexistent", "--to", backup + "2"}).exitCode, 2);
    }
};

QTEST_MAIN(OperationsTest)
#include "test_operations.moc"
