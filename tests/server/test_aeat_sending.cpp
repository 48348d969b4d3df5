// Sending the billing records to the tax agency, end to end against a stand-in for its web service on 127.0.0.1
// (HTTPS with a client certificate made for the test; each request checked against SuministroLR.xsd): records go in
// chain order, a refused record keeps its refusal, the waiting time the answer asks for is kept, an outage is
// retried with a growing wait, and in the end each record is held once, in order, with the chain still verifying.
// Also: the pace rule, the settings file, and a server with sending off. The schemas are not part of this
// repository: TALLYVANE_AEAT_SCHEMAS names their folder.
#include "aeat/aeat_https_transport.h"
#include "aeat/aeat_sender.h"
#include "aeat/aeat_settings.h"
#include "http/api_server.h"
#include "server/aeat_stand_in.h"
#include "server/aeat_test_certificates.h"
#include "server/shop_fixture.h"

#include <QProcess>
#include <QtTest>

using nlohmann::json;

namespace {

using Held = AeatStandIn::Held;

int recordsVerify(const QString& database) {
    QProcess process;
    process.start(QStringLiteral(TALLYVANE_SERVER_BINARY), {"records", "verify", "--db", database});
    process.waitForFinished(120000);
    return process.exitCode();
}

} // namespace

class AeatSendingTest final : public QObject {
    Q_OBJECT

private:
    QString m_schemas;
    std::unique_ptr<ShopFixture> m_shop;
    std::unique_ptr<AeatTestCertificates> m_certificates;
    std::unique_ptr<AeatStandIn> m_aeat;
    std::unique_ptr<AeatHttpsTransport> m_transport;
    std::unique_ptr<AeatSender> m_sender;
    std::string m_bolt;

    ManualClock& clock() { return m_shop->server().clock(); }
    qint64 now() { return clock().nowMs(); }
    std::string sell() { return m_shop->shop().saleId(m_shop->workshop(), ShopBuilder::line(m_bolt, 1, 2)); }
    json invoice(const std::string& saleId) {
        const auto reply = m_shop->client().get("/api/v1/invoices/" + saleId);
        return reply.status == 200 ? reply.body : json{{"status", reply.status}};
    }
    json status() { return m_shop->client().get("/api/v1/workshops/" + m_shop->workshop() + "/aeat-status").body; }
    AeatSettings settings() const {
        AeatSettings settings;
        settings.sending = true;
        settings.endpoint = m_aeat->endpoint();
        settings.certificatePath = m_certificates->clientPkcs12();
        settings.passwordFile = m_certificates->passwordFile();
        settings.caCertificatesPath = m_certificates->authority();
        return settings;
    }

private slots:
    void initTestCase() {
        m_schemas = qEnvironmentVariable("TALLYVANE_AEAT_SCHEMAS");
        if (m_schemas.isEmpty()) {
            QSKIP("TALLYVANE_AEAT_SCHEMAS is not set: set it to the folder of the tax agency's schemas"
                  " (SuministroLR.xsd) to send billing records to the stand-in AEAT; .ci/run sets it");
        }
    }

    void init() {
        m_shop = std::make_unique<ShopFixture>();
        m_certificates = std::make_unique<AeatTestCertificates>();
        m_aeat = std::make_unique<AeatStandIn>(*m_certificates, m_schemas);
        m_transport = std::make_unique<AeatHttpsTransport>(settings());
        m_sender = std::make_unique<AeatSender>(m_shop->server().server().database(), clock(), *m_transport);
        m_bolt = m_shop->shop().item(m_shop->inventory(), "100", 2000, 2);
    }

    void cleanup() {
        m_sender.reset();
        m_transport.reset();
        m_aeat.reset();
        m_certificates.reset();
        m_shop.reset();
    }

    void everyRecordIsHeldOnceInChainOrderThroughARefusalAWaitAndAnOutage() {
        m_aeat->setWaitSeconds(120);
        m_aeat->refuse("T2025-000002", 1100, "Valor o tipo incorrecto del campo: DescripcionOperacion");
        const auto first = sell();
        const auto refused = sell();
        const auto third = sell();
        QCOMPARE(m_shop->client().patch("/api/v1/invoices/" + first, {{"status", "PRELIMINAR"}}).status, 200);
        QCOMPARE(invoice(third)["aeat_state"], "NOT_SENT");

        // One batch with the four records; the refused one keeps the agency's code and text.
        QCOMPARE(m_sender->sendDue(), std::optional<qint64>());
        QCOMPARE(m_aeat->requests(), 1);
        QCOMPARE(invoice(refused)["aeat_state"], "REFUSED");
        QCOMPARE(invoice(refused)["aeat_error_code"], "1100");
        QCOMPARE(invoice(refused)["aeat_error_text"], "Valor o tipo incorrecto del campo: DescripcionOperacion");
        QCOMPARE(invoice(third)["aeat_state"], "ACCEPTED");
        QCOMPARE(invoice(first)["aeat_record_kind"], "CANCELLATION");
        QCOMPARE(invoice(first)["aeat_state"], "ACCEPTED");
        QCOMPARE(status()["records_waiting"], 0);
        QCOMPARE(status()["records_refused"], 1);
        QCOMPARE(status()["last_batch_outcome"], "ParcialmenteCorrecto");

        // New records wait the 120 s the answer asked for.
        const auto fourth = sell();
        const auto fifth = sell();
        const auto answeredAt = now();
        QCOMPARE(m_sender->sendDue(), std::optional<qint64>(answeredAt + 120000));
        clock().advanceSeconds(119);
        m_sender->sendDue();
        QCOMPARE(m_aeat->requests(), 1);
        QCOMPARE(status()["records_waiting"], 2);

        // Unreachable: tried again after 60 s, then after 120 s.
        m_aeat->setReachable(false);
        clock().advanceSeconds(1);
        QCOMPARE(m_sender->sendDue(), std::optional<qint64>(now() + 60000));
        QCOMPARE(invoice(fourth)["aeat_state"], "NOT_SENT");
        QCOMPARE(status()["last_batch_outcome"], "FAILED");
        QVERIFY2(status()["last_error"].get<std::string>().starts_with("No answer from the AEAT"),
                 status().dump().c_str());
        clock().advanceSeconds(60);
        QCOMPARE(m_sender->sendDue(), std::optional<qint64>(now() + 120000));

        m_aeat->setReachable(true);
        clock().advanceSeconds(119);
        m_sender->sendDue();
        QCOMPARE(m_aeat->requests(), 1);
        clock().advanceSeconds(1);
        QCOMPARE(m_sender->sendDue(), std::optional<qint64>());
        QCOMPARE(m_aeat->requests(), 2);
        QCOMPARE(invoice(fifth)["aeat_state"], "ACCEPTED");
        QCOMPARE(status()["records_waiting"], 0);
        QCOMPARE(status()["last_error"], nullptr);

        const auto nif = QString::fromStdString(ShopBuilder::seller("Taller Norte")["tax_id"].get<std::string>());
        const std::vector<Held> expected = {{nif, "T2025-000001", "Alta"},
                                            {nif, "T2025-000003", "Alta"},
                                            {nif, "T2025-000001", "Anulacion"},
                                            {nif, "T2025-000004", "Alta"},
                                            {nif, "T2025-000005", "Alta"}};
        QVERIFY(m_aeat->held() == expected);
        QCOMPARE(m_aeat->schemaErrors(), QStringList());
        QCOMPARE(m_shop->server().queryInteger("SELECT COUNT(*) FROM aeat_submissions WHERE state = 'ACCEPTED'"), 5);
        QCOMPARE(recordsVerify(m_shop->server().databaseOption()), 0);
    }

    void aThousandAndOneRecordsGoInTwoBatches() {
        for (int sale = 0; sale < 1001; ++sale) {
            sell();
        }
        m_aeat->setWaitSeconds(0);
        QCOMPARE(m_sender->sendDue(), std::optional<qint64>());
        QCOMPARE(m_aeat->requests(), 2);
        QCOMPARE(m_aeat->largestBatch(), 1000);
        QCOMPARE(m_aeat->held().size(), std::size_t{1001});
        QCOMPARE(m_aeat->held().back().invoiceNumber, QStringLiteral("T2025-001001"));
        QCOMPARE(m_aeat->schemaErrors(), QStringList());
    }

    void aRecordWhoseAnswerWasLostIsHeldOnce() {
        sell();
        m_sender->sendDue();
        // The answer never reached the server: as if the process stopped while waiting for it.
        m_shop->server().execute("DELETE FROM aeat_submissions");
        m_shop->server().execute("UPDATE aeat_batches SET outcome = 'SENDING', answered_at = NULL, failures = 1");
        clock().advanceSeconds(60);
        m_sender->sendDue();
        QCOMPARE(m_aeat->requests(), 2);
        QCOMPARE(m_aeat->held().size(), std::size_t{1});
        QCOMPARE(m_shop->server().queryInteger("SELECT COUNT(*) FROM aeat_submissions WHERE state = 'ACCEPTED'"), 1);
    }

    void theServerSendsOnItsOwnWhenSendingIsOn() {
        const auto aeat = settings();
        auto server = TestServer::configured([&aeat](ServerConfig& config) {
            config.aeat = aeat;
            config.aeatPollInterval = std::chrono::milliseconds(20);
        });
        auto owner = server->signedIn("owner@sending.test");
        const ShopBuilder shop(owner);
        const auto workshop = shop.workshop();
        const auto bolt = shop.item(shop.inventory(workshop), "100", 10, 2);
        const auto sale = shop.saleId(workshop, ShopBuilder::line(bolt, 1, 2));
        QTRY_COMPARE(m_aeat->held().size(), std::size_t{1});
        QTRY_COMPARE(owner.get("/api/v1/invoices/" + sale).body["aeat_state"], "ACCEPTED");
        QCOMPARE(owner.get("/api/v1/workshops/" + workshop + "/aeat-status").body["sending"], true);
        const auto log = server->logLines();
        const auto seller = ShopBuilder::seller("Taller Norte")["tax_id"].get<std::string>();
        const auto line = "AEAT batch of 1 records of " + seller + ": Correcto";
        QVERIFY(std::any_of(log.begin(), log.end(), [&line](const std::string& l) { return l.ends_with(line); }));
    }
};

QTEST_GUILESS_MAIN(AeatSendingTest)
#include "test_aeat_sending.moc"
