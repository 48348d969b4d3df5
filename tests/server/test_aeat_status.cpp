// Where sending stands, over the API, on a server with sending off (as it is by default): the invoice tells the state
// of its latest billing record, the workshop how many records wait and the last batch; both only to the workshop's
// owner.
#include "server/shop_fixture.h"

#include <QtTest>

using nlohmann::json;

class AeatStatusTest final : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ShopFixture> m_shop;

    ApiTestClient& client() { return m_shop->client(); }
    std::string sale(const std::string& status = "PAID") {
        const auto bolt = m_shop->shop().item(m_shop->inventory(), "100", 10, 2);
        return m_shop->shop().saleId(m_shop->workshop(), ShopBuilder::line(bolt, 1, 2), status);
    }

private slots:
    void init() { m_shop = std::make_unique<ShopFixture>(); }
    void cleanup() { m_shop.reset(); }

    void withSendingOffRecordsAreKeptAndMarkedNotSent() {
        const auto paid = sale();
        const auto invoice = client().get("/api/v1/invoices/" + paid);
        QCOMPARE(invoice.status, 200);
        QCOMPARE(invoice.body["status"], "FINAL");
        QCOMPARE(invoice.body["aeat_state"], "NOT_SENT");
        QCOMPARE(invoice.body["aeat_record_kind"], "ISSUE");
        QCOMPARE(invoice.body["aeat_error_code"], nullptr);
        QCOMPARE(invoice.body["aeat_sent_at"], nullptr);

        QCOMPARE(client().patch("/api/v1/invoices/" + paid, {{"status", "PRELIMINAR"}}).status, 200);
        QCOMPARE(client().get("/api/v1/invoices/" + paid).body["aeat_record_kind"], "CANCELLATION");

        const auto status = client().get("/api/v1/workshops/" + m_shop->workshop() + "/aeat-status");
        QCOMPARE(status.status, 200);
        QCOMPARE(status.body, (json{{"sending", false},
                                    {"seller_tax_id", ShopBuilder::seller("Taller Norte")["tax_id"]},
                                    {"records_waiting", 2},
                                    {"records_refused", 0},
                                    {"last_batch_at", nullptr},
                                    {"last_batch_outcome", nullptr},
                                    {"last_error", nullptr}}));
        QCOMPARE(m_shop->server().queryInteger("SELECT COUNT(*) FROM billing_records"), 2);
    }

    void anInvoiceNeverIssuedHasNoRecordAndASaleWithoutInvoiceNone() {
        const auto slip = sale("PENDING");
        QCOMPARE(client().get("/api/v1/invoices/" + slip).status, 404);
        QCOMPARE(client().post("/api/v1/invoices/" + slip, json::object()).status, 201);
        const auto preliminary = client().get("/api/v1/invoices/" + slip);
        QCOMPARE(preliminary.status, 200);
        QCOMPARE(preliminary.body["aeat_state"], nullptr);
    }

    void onlyTheOwnerSeesTheStates() {
        const auto paid = sale();
        auto stranger = m_shop->server().signedIn("stranger@elsewhere.test");
        QCOMPARE(stranger.get("/api/v1/invoices/" + paid).status, 404);
        QCOMPARE(stranger.get("/api/v1/workshops/" + m_shop->workshop() + "/aeat-status").status, 404);
        QCOMPARE(m_shop->server().client().get("/api/v1/workshops/" + m_shop->workshop() + "/aeat-status").status, 401);
    }

    void aWorkshopWithoutSellerHasNothingWaiting() {
        const auto bare = m_shop->shop().workshop("Sin vendedor", {{"seller", nullptr}});
        const auto status = client().get("/api/v1/workshops/" + bare + "/aeat-status");
        QCOMPARE(status.status, 200);
        QCOMPARE(status.body["seller_tax_id"], nullptr);
        QCOMPARE(status.body["records_waiting"], 0);
    }
};

QTEST_GUILESS_MAIN(AeatStatusTest)
#include "test_aeat_status.moc"
