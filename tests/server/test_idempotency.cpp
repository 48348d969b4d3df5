// Every change sent again under its Idempotency-Key: applied once and answered as the first time; the key with
// another request is refused, and a key whose request is still running is a conflict. Sales and stock changes keep
// their key for ever: a repeat after the key's record of answers was purged is answered from what they recorded.
#include "server/shop_fixture.h"

#include "http/api_server.h"

#include <QtTest>
#include <set>
#include <stdexcept>

using nlohmann::json;

namespace {

// One request the tests replay under an Idempotency-Key: its HTTP method, path and JSON body, plus
// a name that builds the key and labels failures.
struct Change {
    std::string name;
    std::string method;
    std::string path;
    json body;
    // Counts what the change did; it must read `applied` after the change, however often it was sent.
    QString countSql;
    // The applied values assume the changes run once each in list order from the start of a test:
    // the bolt goes from 10 to 15 after the purchase, 14 after the sale and 12 after the final
    // invoice, and the count leaves 20 + 4 = 24 for codes 100 and 300.
    qint64 applied;
};

} // namespace

class IdempotencyTest final : public QObject {
    Q_OBJECT

private:
    // Rebuilt by init for every test and dropped by cleanup, so keys, stock and rows never carry
    // over from one test to the next.
    std::unique_ptr<ShopFixture> m_shop;
    // Id of the item stored under UPC 100, the item that boltStock and the stock checks read.
    std::string m_bolt; // 10 in stock

    // Takes the body apart from the change so a test can send another body under the same key and
    // endpoint.
    ApiReply send(const Change& change, const std::string& key, const json& body) const {
        return m_shop->client().send(change.method, change.path, body.dump(), {{"Idempotency-Key", key}});
    }
    // Reads the stored quantity of UPC 100 from the shop's inventory.
    qint64 boltStock() const { return m_shop->shop().storedItem(m_shop->inventory(), "100")["quantity"].get<qint64>(); }

    // Not a plain getter: each call creates two pending sales and a preliminary invoice, so each
    // test calls it once and takes the entries it needs from that one list.
    std::vector<Change> changes() const {
        const auto shop = m_shop->shop();
        const auto& workshop = m_shop->workshop();
        const auto& inventory = m_shop->inventory();
        // A pending sale of one bolt, the target of the invoice and notes changes.
        const auto pending = shop.saleId(workshop, ShopBuilder::line(m_bolt, 1), "PENDING");
        // A pending sale of two bolts that gets a preliminary invoice at once, so the final
        // invoice change has one to make final; that takes the two bolts, 14 to 12.
        const auto preliminary = shop.saleId(workshop, ShopBuilder::line(m_bolt, 2), "PENDING");
        // Sent without a key; any status but 201 throws, since the final invoice change depends on
        // this invoice.
        if (m_shop->client().postEmpty("/api/v1/invoices/" + preliminary).status != 201) {
            throw std::runtime_error("the preliminary invoice was not created");
        }
        // A paid sale of one bolt, taking the stock from 15 to 14 when it runs after the purchase.
        const json sale = {{"client_id", nullptr}, {"workshop_id", workshop},
                           {"status", "PAID"},     {"payment_method", "CASH"},
                           {"notes", nullptr},     {"sale_items", json::array({ShopBuilder::line(m_bolt, 1)})}};
        // The clients endpoint takes an array, here of one client, hence one row expected.
        const json client = json::array(
            {{{"workshop_id", workshop}, {"name", "Ana"}, {"tin", "12345678Z"}, {"email", "ana@example.test"}}});
        // Tests index this list: entry 3 is the purchase, entry 5 the sale and the last the count,
        // so its order must stay.
        return {
            {"workshop",
             "POST",
             "/api/v1/workshops",
             {{"name", "Taller Sur"}, {"currency", "EUR"}, {"vat", 21}},
             "SELECT COUNT(*) FROM workshops",
             2},
            {"inventory",
             "POST",
             "/api/v1/inventories",
             {{"name", "Trastienda"}, {"workshop_id", workshop}},
             "SELECT COUNT(*) FROM inventories",
             2},
            {"items", "POST", "/api/v1/inventories/" + inventory + "/items",
             json::array({ShopBuilder::newItem("200", "Sierra", 3, 30)}), "SELECT COUNT(*) FROM items", 2},
            {"purchase",
             "PATCH",
             "/api/v1/inventories/" + inventory + "/items",
             {{"updates", {{{"itemId", m_bolt}, {"quantityDelta", 5}}}}, {"operation_type", "PURCHASE"}},
             "SELECT quantity FROM items WHERE upc = '100'",
             15},
            {"client", "POST", "/api/v1/clients", client, "SELECT COUNT(*) FROM clients", 1},
            {"sale", "POST", "/api/v1/sales", sale, "SELECT quantity FROM items WHERE upc = '100'", 14},
            {"invoice", "POST", "/api/v1/invoices/" + pending, json::object(), "SELECT COUNT(*) FROM invoices", 3},
            {"final invoice",
             "PATCH",
             "/api/v1/invoices/" + preliminary,
             {{"status", "FINAL"}},
             "SELECT quantity FROM items WHERE upc = '100'",
             12},
            {"notes",
             "PATCH",
             "/api/v1/sales/" + pending,
             {{"notes", "Llamar antes"}},
             "SELECT COUNT(*) FROM sales WHERE notes = 'Llamar antes'",
             1},
            {"booking",
             "POST",
             "/api/v1/inventories/" + inventory + "/purchases",
             {{"items", json::array({ShopBuilder::newItem("200", "Sierra", 2, 30),
                                     ShopBuilder::newItem("400", "Broca", 1, 2)})}},
             "SELECT SUM(quantity) FROM items WHERE upc IN ('200', '400')",
             6},
            {"count",
             "POST",
             "/api/v1/inventories/" + inventory + "/review",
             {{"items", {{{"upc", "100"}, {"quantity", 20}}, {{"upc", "300"}, {"quantity", 4}}}}},
             "SELECT SUM(quantity) FROM items WHERE upc IN ('100', '300')",
             24},
        };
    }

private slots:
    // The bolt is stored with 10 units before each test, which every expected quantity starts
    // from.
    void init() {
        m_shop = std::make_unique<ShopFixture>();
        m_bolt = m_shop->shop().item(m_shop->inventory(), "100", 10);
    }
    void cleanup() { m_shop.reset(); }

    void everyChangeSentTwiceIsAppliedOnceAndAnsweredAlike() {
        for (const auto& change : changes()) {
            // One key per change name, so no two changes in the loop share a key.
            const auto key = "till-1/" + change.name;
            const auto first = send(change, key, change.body);
            QVERIFY2(first.status == 200 || first.status == 201, (change.name + ": " + first.raw).c_str());
            // Sent with the same key, method, path and body, the repeat must get the first answer
            // back byte for byte.
            const auto repeat = send(change, key, change.body);
            QCOMPARE(repeat.status, first.status);
            QCOMPARE(repeat.raw, first.raw);
            QCOMPARE(repeat.headers.find("Content-Type")->second, std::string("application/json"));
            // Checked after the repeat, so a second application would show as one more row or a
            // changed quantity.
            QVERIFY2(server().queryInteger(change.countSql) == change.applied, change.name.c_str());
        }
    }

    // The changes whose effect stays (a sale, stock booked, bought, counted or moved by an invoice), repeated after
    // the 30 days their record of answers is kept: purged, or expired and not purged yet.
    void keptChangesRepeatedAfterTheRetentionAreAnsweredFromWhatTheyRecorded_data() {
        // purged true runs purgeExpired; false only moves the clock, so the expired record of
        // answers is still stored when the repeat arrives.
        QTest::addColumn<bool>("purged");
        QTest::newRow("purged") << true;
        QTest::newRow("expired, not purged yet") << false;
    }
    void keptChangesRepeatedAfterTheRetentionAreAnsweredFromWhatTheyRecorded() {
        QFETCH(bool, purged);
        // Only changes whose effect stays are repeated here; the others are skipped.
        const std::set<std::string> kept = {"items", "purchase", "booking", "sale", "final invoice", "count"};
        for (const auto& change : changes()) {
            if (!kept.contains(change.name)) {
                continue;
            }
            const auto key = "till-1/" + change.name;
            const auto first = send(change, key, change.body);
            QVERIFY2(first.status == 200 || first.status == 201, (change.name + ": " + first.raw).c_str());
            // Moved past the retention after each change, so every change's own record has expired
            // before its repeat.
            pastTheRetention(purged);
            const auto repeat = send(change, key, change.body);
            QVERIFY2(repeat.status == first.status, (change.name + ": " + repeat.raw).c_str());
            QCOMPARE(repeat.raw, first.raw);
            QVERIFY2(server().queryInteger(change.countSql) == change.applied, change.name.c_str());
        }
        // One paid sale shows the repeated sale was not recorded a second time.
        QCOMPARE(server().queryInteger("SELECT COUNT(*) FROM sales WHERE status = 'PAID'"), qint64{1});
        // Four items: the bolt, 200 from the items change (raised by the booking, not added
        // again), 400 from the booking and 300 from the count.
        QCOMPARE(server().queryInteger("SELECT COUNT(*) FROM items"), qint64{4});
    }

    // A count sent again after a sale must not undo the sale: the repeat answers the counted items as they are now.
    void aCountRepeatedAfterTheRetentionDoesNotUndoWhatCameAfter() {
        // The last entry is the count: the bolt to 20 and UPC 300 to 4.
        const auto count = changes().back();
        const auto first = send(count, "till-1/count", count.body);
        QCOMPARE(first.status, 200);
        // The count set the bolt from 10 to 20.
        QCOMPARE(boltStock(), qint64{20});
        // A sale of three after the count: 20 to 17.
        m_shop->shop().sale(m_shop->workshop(), ShopBuilder::line(m_bolt, 3));
        pastTheRetention(true);
        const auto repeat = send(count, "till-1/count", count.body);
        QCOMPARE(repeat.status, 200);
        QCOMPARE(repeat.body.size(), std::size_t{2});
        QCOMPARE(repeat.body[0]["id"], json(m_bolt));
        // The repeat answers 17, the bolt as it is now, not the 20 the count first set.
        QCOMPARE(repeat.body[0]["quantity"], json(17));
        QCOMPARE(repeat.body[1]["upc"], json("300"));
        QCOMPARE(boltStock(), qint64{17});
        // Two review movements, one per counted line of the first count; the repeat adds none.
        QCOMPARE(server().queryInteger("SELECT COUNT(*) FROM stock_movements WHERE reason = 'review'"), qint64{2});

        // The key with another request is refused then too, and changes nothing.
        auto other = count.body;
        // The bolt counted as 5 instead of 20: same key and endpoint, another body.
        other["items"][0]["quantity"] = 5;
        const auto mismatch = send(count, "till-1/count", other);
        QCOMPARE(mismatch.status, 422);
        QVERIFY(mismatch.message().find("Idempotency-Key") != std::string::npos);
        QCOMPARE(boltStock(), qint64{17});
    }

    void aPurchaseRepeatedAfterTheRetentionIsNotBookedAgain() {
        // Entry 3 is the purchase, adding 5 bolts.
        const auto purchase = changes()[3];
        QCOMPARE(send(purchase, "till-1/purchase", purchase.body).status, 200);
        pastTheRetention(true);
        const auto repeat = send(purchase, "till-1/purchase", purchase.body);
        QCOMPARE(repeat.status, 200);
        // 10 plus the one purchase of 5 gives 15; the repeat does not book it again.
        QCOMPARE(repeat.body[0]["quantity"], json(15));
        QCOMPARE(boltStock(), qint64{15});
        // Sent under another key, the same purchase is a second purchase.
        QCOMPARE(send(purchase, "till-1/purchase-2", purchase.body).status, 200);
        // 15 plus 5 again gives 20.
        QCOMPARE(boltStock(), qint64{20});
        // One kept row per keyed stock change.
        QCOMPARE(server().queryInteger("SELECT COUNT(*) FROM applied_operations"), qint64{2});
    }

    // A key kept by a sale is refused for a purchase after the retention, and a key kept by a
    // purchase is refused for a sale.
    void aKeptKeyReusedLaterForAnotherKindOfChangeIsRefused() {
        const auto all = changes();
        const auto& purchase = all[3];
        const auto& sale = all[5];
        // The sale under k takes one bolt: 10 to 9.
        QCOMPARE(send(sale, "k", sale.body).status, 201);
        pastTheRetention(true);
        const auto reused = send(purchase, "k", purchase.body);
        QCOMPARE(reused.status, 422);
        QVERIFY(reused.message().find("Idempotency-Key") != std::string::npos);
        // Still 9: the purchase under the sale's key was not booked.
        QCOMPARE(boltStock(), qint64{9});

        // Under another key the purchase books: 9 plus 5 gives 14.
        QCOMPARE(send(purchase, "p", purchase.body).status, 200);
        pastTheRetention(true);
        QCOMPARE(send(sale, "p", sale.body).status, 422);
        QCOMPARE(boltStock(), qint64{14});
        // Only the first sale was recorded.
        QCOMPARE(server().queryInteger("SELECT COUNT(*) FROM sales WHERE status = 'PAID'"), qint64{1});
    }

    void aKeyWithAnotherRequestIsRefusedAndChangesNothing() {
        const auto all = changes();
        const auto& purchase = all[3];
        // The purchase under k: 10 to 15.
        QCOMPARE(send(purchase, "k", purchase.body).status, 200);
        auto more = purchase.body;
        // 6 instead of 5 makes another body under the same key.
        more["updates"][0]["quantityDelta"] = 6;
        // The same key with another body, and with the same body on another endpoint.
        const auto otherBody = send(purchase, "k", more);
        QCOMPARE(otherBody.status, 422);
        QVERIFY(otherBody.message().find("Idempotency-Key") != std::string::npos);
        const auto& sale = all[5];
        // The purchase body on the sales endpoint, key k again.
        QCOMPARE(send(sale, "k", purchase.body).status, 422);
        // 15 is the first purchase alone: neither refused request changed stock.
        QCOMPARE(boltStock(), qint64{15});
        QCOMPARE(server().queryInteger("SELECT COUNT(*) FROM sales WHERE status = 'PAID'"), qint64{0});
    }

    void aKeyWhoseChangeIsRunningIsAConflictToTryAgain() {
        const auto purchase = changes()[3];
        QCOMPARE(send(purchase, "first", purchase.body).status, 200);
        // The request under way is staged as another process would leave it mid-flight.
        server().execute("UPDATE idempotency_keys SET state = 'running', idempotency_key = 'busy'");
        const auto busy = send(purchase, "busy", purchase.body);
        // 409 rather than 422: the key matches a request still in progress.
        QCOMPARE(busy.status, 409);
        // Unlike a refusal, it says when to send it again.
        QCOMPARE(busy.headers.find("Retry-After")->second, std::string("1"));
        // Stock holds at 15: the purchase sent under busy was not applied.
        QCOMPARE(boltStock(), qint64{15});
    }

    void aRefusedChangeLeavesItsKeyFree() {
        const auto purchase = changes()[3];
        auto tooMuch = purchase.body;
        // 10 minus 100 would take the bolt below zero.
        tooMuch["updates"][0]["quantityDelta"] = -100;
        const auto refused = send(purchase, "k", tooMuch);
        QCOMPARE(refused.status, 409);
        QVERIFY(refused.headers.find("Retry-After") == refused.headers.end());
        // No key row remains, so the same key can carry another request later.
        QCOMPARE(server().queryInteger("SELECT COUNT(*) FROM idempotency_keys"), qint64{0});
        QCOMPARE(boltStock(), qint64{10});
    }

private:
    TestServer& server() const { return m_shop->server(); }
    void pastTheRetention(bool purge) {
        // 30 days in seconds plus 60: one minute past the retention.
        server().clock().advanceSeconds(30 * 24 * 3600 + 60);
        if (purge) {
            // With purge, purgeExpired must drop every key row; without it the expired rows stay
            // stored.
            server().server().purgeExpired();
            QCOMPARE(server().queryInteger("SELECT COUNT(*) FROM idempotency_keys"), qint64{0});
        }
        // A new sign-in after the clock jump, before the test sends its repeat.
        m_shop->signInAgain();
    }
};

QTEST_GUILESS_MAIN(IdempotencyTest)
#include "test_idempotency.moc"
