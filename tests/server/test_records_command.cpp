// `tallyvane-server records verify` and `records export` on the database of a test server (SQLite, or PostgreSQL
// when TALLYVANE_TEST_DB says so): a sound history verifies and exports one file per record in chain order; a record
// tampered with behind the server's back, or missing, is the first break verify names, with exit code 1.
#include "invoice/billing_record_xml.h"
#include "server/shop_fixture.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the server binary with records put before the given arguments and waits up to two minutes.
Run records(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(TALLYVANE_SERVER_BINARY), QStringList{"records"} + arguments);
    process.waitForFinished(120000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class RecordsCommandTest final : public QObject {
    Q_OBJECT

private:
    // A fresh fixture for each test, made in init and dropped in cleanup, so tampering in one data
    // row cannot reach the next.
    std::unique_ptr<ShopFixture> m_shop;

    TestServer& server() { return m_shop->server(); }
    // Two sellers: the fixture's workshop issues, cancels and issues again; another one issues once.
    void makeHistory() {
        // Gives five records in all: four in the fixture workshop's chain and one in the other
        // seller's. The verify message expecting 5 records in 2 seller chains rests on this.
        const ShopBuilder shop(m_shop->client());
        const auto bolt = shop.item(m_shop->inventory(), "100", 100, 2);
        const auto sale = shop.saleId(m_shop->workshop(), ShopBuilder::line(bolt, 1, 2));
        // Setting the invoice back to PRELIMINAR and then to FINAL gives the cancellation and a
        // new issue. The export shows these as records 2 and 3 of the workshop's chain.
        m_shop->client().patch("/api/v1/invoices/" + sale, {{"status", "PRELIMINAR"}});
        m_shop->client().patch("/api/v1/invoices/" + sale, {{"status", "FINAL"}});
        shop.saleId(m_shop->workshop(), ShopBuilder::line(bolt, 2, 2));
        const auto other = shop.workshop("Otro taller");
        shop.saleId(other, ShopBuilder::line(shop.item(shop.inventory(other), "200", 5, 3), 1, 3));
    }
    // Changes a record as someone with the database's keys could, past the triggers that keep the server from it.
    void tamper(const QString& sql) {
        // On SQLite the update trigger and the delete trigger are both dropped. On PostgreSQL all
        // user triggers on the table are disabled with one statement.
        const bool sqlite = server().databaseOption().startsWith(QLatin1String("sqlite:"));
        server().execute(sqlite ? QStringLiteral("DROP TRIGGER billing_records_no_update")
                                : QStringLiteral("ALTER TABLE billing_records DISABLE TRIGGER USER"));
        if (sqlite) {
            server().execute(QStringLiteral("DROP TRIGGER billing_records_no_delete"));
        }
        server().execute(sql);
    }

private slots:
    void init() { m_shop = std::make_unique<ShopFixture>(); }
    void cleanup() { m_shop.reset(); }

    void aSoundHistoryVerifiesAndExportsInChainOrder() {
        makeHistory();
        const auto db = server().databaseOption();
        const auto verified = records({"verify", "--db", db});
        QCOMPARE(verified.exitCode, 0);
        QVERIFY2(verified.out.contains("5 billing records verified in 2 seller chains"), qPrintable(verified.out));

        QTemporaryDir dir;
        const auto folder = dir.filePath("inspection");
        const auto exported = records({"export", "--out", folder, "--db", db});
        QCOMPARE(exported.exitCode, 0);
        const auto files = QDir(folder).entryList(QDir::Files, QDir::Name);
        QCOMPARE(files.size(), 5);
        // File names start with the seller's tax id, so filtering by the fixture seller's id keeps
        // its four files. Sorted by name, their zero-padded sequence puts them in chain order.
        const auto norte = QString::fromStdString(ShopBuilder::seller("Taller Norte")["tax_id"].get<std::string>());
        const QStringList ours = files.filter(norte);
        QCOMPARE(ours,
                 (QStringList{norte + "-000001-alta-T2025-000001.xml", norte + "-000002-anulacion-T2025-000001.xml",
                              norte + "-000003-alta-T2025-000002.xml", norte + "-000004-alta-T2025-000003.xml"}));
        // Each file is the record as kept.
        QFile second(QDir(folder).filePath(ours[1]));
        // The second file must read back as a record flagged as a cancellation, as the chain order
        // says.
        QVERIFY(second.open(QIODevice::ReadOnly));
        const auto kept = BillingRecordXml::read(QString::fromUtf8(second.readAll()));
        QVERIFY(kept && kept->facts.cancellation);

        // An export does not overwrite an earlier one.
        const auto again = records({"export", "--out", folder, "--db", db});
        QCOMPARE(again.exitCode, 1);
        QVERIFY2(again.err.contains("not empty"), qPrintable(again.err));
        // export without --out and an unknown records subcommand are argument errors, with exit
        // code 2.
        QCOMPARE(records({"export", "--db", db}).exitCode, 2);
        QCOMPARE(records({"check", "--db", db}).exitCode, 2);
    }

    // Each row damages one record of the history and gives the message verify must print for the
    // first break it finds.
    void verifyNamesTheFirstBreak_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("an amount changed in the XML")
            << "UPDATE billing_records SET xml = REPLACE(xml, '<sf:ImporteTotal>4.00<', '<sf:ImporteTotal>0.40<')"
               " WHERE sequence = 4"
            << "record 4: its fingerprint does not match its fields";
        QTest::newRow("a fingerprint replaced")
            << "UPDATE billing_records SET fingerprint = REPLACE(fingerprint, SUBSTR(fingerprint, 1, 1), 'X')"
               " WHERE sequence = 3"
            << "record 3: its fingerprint does not match";
        // Deleting the cancellation, sequence 2, leaves record 3 right after record 1. Verify
        // reports this as a gap at record 3.
        QTest::newRow("a record removed") << "DELETE FROM billing_records WHERE sequence = 2 AND kind = 'CANCELLATION'"
                                          << "record 3: comes after record 1: record 2 is missing";
        QTest::newRow("not XML") << "UPDATE billing_records SET xml = 'gone' WHERE sequence = 1"
                                 << "record 1: its XML is not a record";
    }
    // Builds the history, tampers with it through one row's SQL, and expects exit code 1 with the
    // named break on standard error.
    void verifyNamesTheFirstBreak() {
        QFETCH(QString, sql);
        QFETCH(QString, mentions);
        makeHistory();
        tamper(sql);
        const auto run = records({"verify", "--db", server().databaseOption()});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(mentions), qPrintable(run.err));
    }
};

QTEST_GUILESS_MAIN(RecordsCommandTest)
#include "test_records_command.moc"
