// Billing records: a record of issue when an invoice is made final, one of cancellation when it is turned back, a
// new record of issue when it is made final again; one chain per seller tax id, linked by fingerprints that the
// records' own XML reproduces; Spanish times from the server's clock; no fork when several server processes issue at
// once; and a database that refuses to change, delete or misplace a record.
#include "invoice/billing_record_xml.h"
#include "server/shop_fixture.h"
#include "store/store_error.h"

#include <QtTest>
#include <thread>

using nlohmann::json;

namespace {

struct StoredRecord {
    QString sellerTaxId;
    qint64 sequence = 0;
    QString kind;
    QString previous;
    QString fingerprint;
    QString xml;
};

} // namespace

class BillingRecordsTest final : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ShopFixture> m_shop;
    TestServer* m_server = nullptr;
    ApiTestClient m_client{0};
    std::string m_workshop;
    std::string m_bolt; // 1000 in stock at 2

    std::vector<StoredRecord> records() const {
        std::vector<StoredRecord> stored;
        for (const auto& row : m_server->queryRows(
                 "SELECT seller_tax_id, sequence, kind, previous_fingerprint, fingerprint, xml FROM billing_records"
                 " ORDER BY seller_tax_id, sequence",
                 6)) {
            stored.push_back({row[0], row[1].toLongLong(), row[2], row[3], row[4], row[5]});
        }
        return stored;
    }
    std::string paidSale(const std::string& workshop, const std::string& item) const {
        return ShopBuilder(m_client).saleId(workshop, ShopBuilder::line(item, 1, 2));
    }
    ApiReply setStatus(const std::string& sale, const std::string& status) const {
        return m_client.patch("/api/v1/invoices/" + sale, {{"status", status}});
    }
    void setClock(const char* isoTime) {
        m_server->clock().setMs(QDateTime::fromString(QString::fromLatin1(isoTime), Qt::ISODate).toMSecsSinceEpoch());
        m_shop->signInAgain();
        m_client = m_shop->client();
    }
    // Every chain runs 1, 2, 3... and each record names its predecessor's fingerprint and states the fingerprint
    // its own XML gives.
    static void verifyChains(const std::vector<StoredRecord>& stored) {
        QString chain;
        QString previous;
        qint64 expected = 0;
        for (const auto& record : stored) {
            if (record.sellerTaxId != chain) {
                chain = record.sellerTaxId;
                previous.clear();
                expected = 0;
            }
            QCOMPARE(record.sequence, ++expected);
            QCOMPARE(record.previous, previous);
            const auto kept = BillingRecordXml::read(record.xml);
            QVERIFY(kept);
            QCOMPARE(kept->facts.previous, previous);
            QCOMPARE(kept->fingerprint, record.fingerprint);
            QCOMPARE(kept->facts.value(), record.fingerprint);
            QCOMPARE(kept->facts.sellerTaxId, record.sellerTaxId);
            previous = record.fingerprint;
        }
    }

private slots:
    void init() {
        m_shop = std::make_unique<ShopFixture>();
        m_server = &m_shop->server();
        m_client = m_shop->client();
        m_workshop = m_shop->workshop();
        m_bolt = ShopBuilder(m_client).item(m_shop->inventory(), "100", 1000, 2);
    }
    void cleanup() { m_shop.reset(); }

    void issuesAndCancellationsFormOneChain() {
        const auto sale = paidSale(m_workshop, m_bolt);
        setStatus(sale, "PRELIMINAR");
        setStatus(sale, "PRELIMINAR"); // already preliminary: no second cancellation
        setStatus(sale, "FINAL");
        paidSale(m_workshop, m_bolt);

        const auto stored = records();
        QCOMPARE(stored.size(), std::size_t{4});
        verifyChains(stored);
        const auto facts = [&](std::size_t index) { return BillingRecordXml::read(stored[index].xml)->facts; };
        QCOMPARE(stored[0].kind, QStringLiteral("ISSUE"));
        QCOMPARE(stored[1].kind, QStringLiteral("CANCELLATION"));
        QCOMPARE(stored[2].kind, QStringLiteral("ISSUE"));
        QCOMPARE(facts(0).invoiceNumber, QStringLiteral("T2025-000001"));
        QCOMPARE(facts(1).invoiceNumber, QStringLiteral("T2025-000001"));
        QVERIFY(facts(1).cancellation);
        QCOMPARE(facts(2).invoiceNumber, QStringLiteral("T2025-000002"));
        QCOMPARE(facts(3).invoiceNumber, QStringLiteral("T2025-000003"));
        QCOMPARE(facts(0).issueDate, QStringLiteral("05-03-2025"));
        QCOMPARE(facts(0).invoiceKind, QStringLiteral("F2"));
        QCOMPARE(facts(0).total, QStringLiteral("2.00"));
        QCOMPARE(facts(0).vatTotal, QStringLiteral("0.35")); // 2.00 / 1.21 = 1.65 base
        QVERIFY(stored[0].xml.contains(QStringLiteral("<sf:PrimerRegistro>S</sf:PrimerRegistro>")));
        QVERIFY(stored[1].xml.contains(QStringLiteral("<sf:NumSerieFactura>T2025-000001</sf:NumSerieFactura>")));
    }

    void aRefusedChangeLeavesNoRecord() {
        const ShopBuilder shop(m_client);
        const auto scarce = shop.item(m_shop->inventory(), "200", 1, 2);
        const auto slip = shop.saleId(m_workshop, ShopBuilder::line(scarce, 2, 2), "PENDING");
        m_client.postEmpty("/api/v1/invoices/" + slip);
        QCOMPARE(setStatus(slip, "FINAL").status, 409);
        QCOMPARE(shop.sale(m_workshop, ShopBuilder::line(m_bolt, 1, 500)).status, 422); // above the limit
        QCOMPARE(records().size(), std::size_t{0});
        QCOMPARE(m_server->queryInteger("SELECT COUNT(*) FROM invoice_issues"), qint64{0});
    }

    void recordTimesAreSpanishLocalTime_data() {
        QTest::addColumn<QString>("clock");
        QTest::addColumn<QString>("recorded");
        QTest::newRow("winter") << "2026-12-15T09:20:30Z"
                                << "2026-12-15T10:20:30+01:00";
        QTest::newRow("summer") << "2026-07-01T22:30:00Z"
                                << "2026-07-02T00:30:00+02:00";
        QTest::newRow("new year's eve in Madrid") << "2026-12-31T23:10:00Z"
                                                  << "2027-01-01T00:10:00+01:00";
    }
    void recordTimesAreSpanishLocalTime() {
        QFETCH(QString, clock);
        QFETCH(QString, recorded);
        setClock(clock.toLatin1().constData());
        paidSale(m_workshop, m_bolt);
        const auto kept = BillingRecordXml::read(records().front().xml);
        QCOMPARE(kept->facts.generatedAt, recorded);
        // The invoice's day is the workshop's (Europe/Madrid too).
        QCOMPARE(kept->facts.issueDate, QDate::fromString(recorded.left(10), Qt::ISODate).toString("dd-MM-yyyy"));
    }

    void aChainsTimesNeverGoBack() {
        setClock("2026-03-01T12:00:00Z");
        const auto sale = paidSale(m_workshop, m_bolt);
        // Another process's clock a little behind.
        m_server->clock().setMs(m_server->clock().nowMs() - 5000);
        setStatus(sale, "PRELIMINAR");
        const auto stored = records();
        QCOMPARE(BillingRecordXml::read(stored[1].xml)->facts.generatedAt, QStringLiteral("2026-03-01T13:00:00+01:00"));
    }

    void eachSellerTaxIdHasOneChain() {
        const ShopBuilder shop(m_client);
        // A second workshop of the same seller, and a workshop of another seller.
        const auto branch = shop.workshop("Sucursal", {{"seller", ShopBuilder::seller("Taller Norte")}});
        const auto other = shop.workshop("Otro taller");
        const auto branchItem = shop.item(shop.inventory(branch), "500", 10);
        const auto otherItem = shop.item(shop.inventory(other), "600", 10);
        paidSale(m_workshop, m_bolt);
        paidSale(branch, branchItem);
        paidSale(other, otherItem);
        paidSale(m_workshop, m_bolt);

        const auto stored = records();
        verifyChains(stored);
        const auto norte = QString::fromStdString(ShopBuilder::seller("Taller Norte")["tax_id"].get<std::string>());
        const auto otro = QString::fromStdString(ShopBuilder::seller("Otro taller")["tax_id"].get<std::string>());
        std::map<QString, int> perSeller;
        for (const auto& record : stored) {
            ++perSeller[record.sellerTaxId];
        }
        QCOMPARE(perSeller, (std::map<QString, int>{{norte, 3}, {otro, 1}}));
    }

    void severalProcessesIssuingAtOnceMakeOneChain() {
        constexpr int kSales = 24;
        const auto second = TestServer::besides(*m_server);
        const auto third = TestServer::besides(*m_server);
        std::vector<ApiTestClient> clients;
        for (const auto* server : {m_server, second.get(), third.get()}) {
            ApiTestClient client = server->client();
            client.login(ShopFixture::kOwner, TestServer::passwordOf(ShopFixture::kOwner));
            clients.push_back(client);
        }
        std::vector<std::string> slips;
        for (int i = 0; i < kSales; ++i) {
            slips.push_back(ShopBuilder(m_client).saleId(m_workshop, ShopBuilder::line(m_bolt, 1, 2), "PENDING"));
            m_client.postEmpty("/api/v1/invoices/" + slips.back());
        }
        std::vector<int> statuses(kSales);
        std::vector<std::thread> threads;
        for (int i = 0; i < kSales; ++i) {
            threads.emplace_back([&, i] {
                const auto& client = clients[static_cast<std::size_t>(i % 3)];
                statuses[static_cast<std::size_t>(i)] =
                    client.patch("/api/v1/invoices/" + slips[static_cast<std::size_t>(i)], {{"status", "FINAL"}})
                        .status;
            });
        }
        for (auto& thread : threads) {
            thread.join();
        }
        QCOMPARE(std::count(statuses.begin(), statuses.end(), 200), kSales);
        const auto stored = records();
        QCOMPARE(stored.size(), std::size_t{kSales});
        verifyChains(stored);
    }

    void theDatabaseRefusesToChangeARecord_data() {
        QTest::addColumn<QString>("sql");
        QTest::newRow("update") << "UPDATE billing_records SET xml = 'x'";
        QTest::newRow("update of a fingerprint") << "UPDATE billing_records SET fingerprint = 'A' WHERE sequence = 2";
        QTest::newRow("delete") << "DELETE FROM billing_records WHERE sequence = 2";
        QTest::newRow("a record that forks the chain")
            << "INSERT INTO billing_records SELECT 'fork', seller_tax_id, 3, kind, issue_id, previous_fingerprint,"
               " fingerprint, xml, created_at FROM billing_records WHERE sequence = 2";
        QTest::newRow("a record that names another predecessor")
            << "INSERT INTO billing_records SELECT 'stray', seller_tax_id, 3, kind, issue_id, fingerprint,"
               " fingerprint, xml, created_at FROM billing_records WHERE sequence = 1";
        QTest::newRow("a second first record")
            << "INSERT INTO billing_records SELECT 'again', seller_tax_id, 1, kind, issue_id, '', fingerprint, xml,"
               " created_at FROM billing_records WHERE sequence = 2";
    }
    void theDatabaseRefusesToChangeARecord() {
        QFETCH(QString, sql);
        paidSale(m_workshop, m_bolt);
        paidSale(m_workshop, m_bolt);
        const auto before = records();
        QVERIFY_THROWS_EXCEPTION(StoreError, m_server->execute(sql));
        const auto after = records();
        QCOMPARE(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            QCOMPARE(after[i].fingerprint, before[i].fingerprint);
            QCOMPARE(after[i].xml, before[i].xml);
        }
        // The chain goes on from where it was.
        paidSale(m_workshop, m_bolt);
        verifyChains(records());
    }
};

QTEST_GUILESS_MAIN(BillingRecordsTest)
#include "test_billing_records.moc"
