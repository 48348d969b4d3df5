// Sales: recording them (stock and the final invoice of a paid sale), repeats under an Idempotency-Key (also after its
// record of answers was purged), sales paid while the till was offline, the history with its filters, a sale's
// details and notes, and today's summary.
#include "server/shop_fixture.h"

#include "http/api_server.h"

#include <QtTest>

using nlohmann::json;

class SalesTest final : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ShopFixture> m_shop;
    TestServer* m_server = nullptr;
    ApiTestClient m_client{0};
    std::string m_workshop;
    std::string m_inventory;
    std::string m_bolt; // 10 in stock at 2.5
    std::string m_saw;  // 3 in stock at 30

    qint64 stockOf(const std::string& upc) const {
        return ShopBuilder(m_client).storedItem(m_inventory, upc)["quantity"].get<qint64>();
    }
    json salesPage(const std::string& query) const {
        return m_client.get("/api/v1/sales?workshop_id=" + m_workshop + query).body;
    }
    json newSale(const json& lines, const std::string& status = "PAID") const {
        return {{"client_id", nullptr},     {"workshop_id", m_workshop}, {"status", status},
                {"payment_method", "CARD"}, {"notes", "Gracias"},        {"sale_items", ShopBuilder::lineArray(lines)}};
    }
    ApiReply postWithKey(const json& body, const std::string& key) const {
        return m_client.send("POST", "/api/v1/sales", body.dump(), {{"Idempotency-Key", key}});
    }
    // As a till sends a sale it took while it could not reach the server.
    ApiReply postOffline(const json& body, const std::string& key = {}) const {
        httplib::Headers headers{{"Tallyvane-Recorded-Offline", "1"}};
        if (!key.empty()) {
            headers.emplace("Idempotency-Key", key);
        }
        return m_client.send("POST", "/api/v1/sales", body.dump(), headers);
    }
    json lookUp(const std::string& upc) const { return ShopBuilder(m_client).storedItem(m_inventory, upc); }
    qint64 salesRecorded() const { return m_server->queryInteger("SELECT COUNT(*) FROM sales"); }
    // Moves the clock past the retention of the records of answers, purges them and signs in again.
    void pastTheRetentionOfAnswers() {
        m_server->clock().advanceSeconds(30 * 24 * 3600 + 3600);
        m_server->server().purgeExpired();
        QCOMPARE(m_server->queryInteger("SELECT COUNT(*) FROM idempotency_keys"), qint64{0});
        signInAgain();
    }
    // Access tokens last 15 minutes; tests that move the clock further sign in again.
    void signInAgain() { m_client.login("owner@workshop.test", "password-of-owner@workshop.test"); }
    void setClock(const char* isoUtc) {
        m_server->clock().setMs(QDateTime::fromString(isoUtc, Qt::ISODate).toMSecsSinceEpoch());
        signInAgain();
    }

private slots:
    void init() {
        m_shop = std::make_unique<ShopFixture>();
        m_server = &m_shop->server();
        m_client = m_shop->client();
        m_workshop = m_shop->workshop();
        m_inventory = m_shop->inventory();
        const ShopBuilder shop(m_client);
        m_bolt = shop.item(m_inventory, "100", 10, 2.5);
        m_saw = shop.item(m_inventory, "200", 3, 30);
    }
    void cleanup() { m_shop.reset(); }

    void aPaidSaleTakesStockAndGetsItsFinalInvoice() {
        const auto created =
            m_client.post("/api/v1/sales", newSale({ShopBuilder::line(m_bolt, 3, 2.5), ShopBuilder::line(m_saw, 1, 30),
                                                    ShopBuilder::line(m_bolt, 1, 2.5)}));
        QCOMPARE(created.status, 201);
        QVERIFY(created.body["id"].is_string());
        QCOMPARE(created.body["total_amount"], json(40));
        QCOMPARE(created.body["currency"], json("EUR"));
        QCOMPARE(stockOf("100"), qint64{6});
        QCOMPARE(stockOf("200"), qint64{2});

        const auto details = m_client.get("/api/v1/sales/" + created.body["id"].get<std::string>());
        QCOMPARE(details.status, 200);
        QCOMPARE(details.body["sale"]["status"], json("PAID"));
        QCOMPARE(details.body["sale"]["payment_method"], json("CARD"));
        QCOMPARE(details.body["sale"]["notes"], json("Gracias"));
        QCOMPARE(details.body["items"].size(), std::size_t{3});
        QCOMPARE(details.body["items"][0], json({{"item_id", m_bolt},
                                                 {"item_name", "Item 100"},
                                                 {"item_upc", "100"},
                                                 {"quantity", 3},
                                                 {"price", 2.5},
                                                 {"discount", 0},
                                                 {"subtotal", 7.5},
                                                 {"catalog_price", 2.5},
                                                 {"price_overridden", false},
                                                 {"line_id", 0},
                                                 {"returned_quantity", 0}}));
        QCOMPARE(details.body["invoices"].size(), std::size_t{1});
        QCOMPARE(details.body["invoices"][0]["status"], json("FINAL"));
        QCOMPARE(details.body["invoices"][0]["type"], json("STANDARD"));
        QCOMPARE(details.body["invoices"][0]["number"], json(1));
        QCOMPARE(details.body["date"], json("2025-03-05T11:00:00")); // Madrid's wall clock
        QCOMPARE(details.body["client_name"], json(nullptr));
        QCOMPARE(details.body["returns"], json::array());
    }

    void aSlipKeepsStockAndHasNoInvoice() {
        auto body = newSale({ShopBuilder::line(m_saw, 3, 30)}, "PENDING");
        body["payment_method"] = nullptr;
        const auto created = m_client.post("/api/v1/sales", body);
        QCOMPARE(created.status, 201);
        QCOMPARE(stockOf("200"), qint64{3});
        const auto details = m_client.get("/api/v1/sales/" + created.body["id"].get<std::string>());
        QCOMPARE(details.body["invoices"], json::array());
        QCOMPARE(salesPage("")["data"][0]["invoice_status"], json(nullptr));
    }

    void linesKeepTheItemAsItWasSold() {
        const auto sale = ShopBuilder(m_client).saleId(m_workshop, {ShopBuilder::line(m_saw, 1, 30)});
        m_server->execute("UPDATE items SET name = 'Sierra nueva', upc = '999' WHERE id = ?",
                          {QString::fromStdString(m_saw)});
        const auto line = m_client.get("/api/v1/sales/" + sale).body["items"][0];
        QCOMPARE(line["item_name"], json("Item 200"));
        QCOMPARE(line["item_upc"], json("200"));
    }

    void aSaleOfAClientCarriesItsName() {
        const auto client =
            m_client.post("/api/v1/clients", json::array({{{"name", "Ana"}, {"workshop_id", m_workshop}}}));
        const auto clientId = client.body[0]["id"];
        const auto created =
            ShopBuilder(m_client).sale(m_workshop, {ShopBuilder::line(m_bolt, 1, 2.5)}, "PAID", clientId);
        QCOMPARE(created.status, 201);
        QCOMPARE(created.body["client_id"], clientId);
        const auto details = m_client.get("/api/v1/sales/" + created.body["id"].get<std::string>());
        QCOMPARE(details.body["client_name"], json("Ana"));
        QCOMPARE(salesPage("")["data"][0]["client_name"], json("Ana"));
    }

    void refusedSalesRecordNothing_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("unknown item") << "sale_items[0].item_id"
                                      << R"("nope")" << 422 << "sale_items[0].item_id";
        QTest::newRow("no units") << "sale_items[0].quantity"
                                  << "0" << 422 << "sale_items[0].quantity";
        QTest::newRow("fractional units") << "sale_items[0].quantity"
                                          << "1.5" << 422 << "sale_items[0].quantity";
        QTest::newRow("negative price") << "sale_items[0].price"
                                        << "-2.5" << 422 << "sale_items[0].price";
        QTest::newRow("negative discount") << "sale_items[0].discount"
                                           << "-1" << 422 << "sale_items[0].discount";
        QTest::newRow("discount over the line") << "sale_items[0].discount"
                                                << "100" << 422 << "sale_items[0].discount";
        QTest::newRow("unknown status") << "status"
                                        << R"("DONE")" << 422 << "status";
        QTest::newRow("status in lower case") << "status"
                                              << R"("paid")" << 422 << "status";
        QTest::newRow("unknown payment method") << "payment_method"
                                                << R"("BITCOIN")" << 422 << "payment_method";
        QTest::newRow("no lines") << "sale_items"
                                  << "[]" << 422 << "sale_items";
        QTest::newRow("unknown client") << "client_id"
                                        << R"("nope")" << 422 << "client_id";
        QTest::newRow("unknown workshop") << "workshop_id"
                                          << R"("nope")" << 404 << "Workshop";
        QTest::newRow("more than in stock") << "sale_items[0].quantity"
                                            << "11" << 409 << "Item 100";
    }
    void refusedSalesRecordNothing() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(int, status);
        QFETCH(QString, mentions);
        auto body = newSale({ShopBuilder::line(m_bolt, 2, 2.5), ShopBuilder::line(m_saw, 1, 30)});
        const auto path =
            json::json_pointer("/" + field.replace("[", "/").replace("]", "").replace(".", "/").toStdString());
        body[path] = json::parse(value.toStdString());
        const auto reply = m_client.post("/api/v1/sales", body);
        QCOMPARE(reply.status, status);
        QVERIFY2(QString::fromStdString(reply.message()).contains(mentions), reply.message().c_str());
        QCOMPARE(salesPage("")["data"].size(), std::size_t{0});
        QCOMPARE(stockOf("100"), qint64{10});
        QCOMPARE(stockOf("200"), qint64{3});
        QCOMPARE(m_server->queryInteger("SELECT COUNT(*) FROM invoices"), qint64{0});
    }

    // The till says it in the cashier's language from the code and its particulars.
    void aSaleBeyondTheStockIsRefusedWithItsParticulars() {
        const auto reply = m_client.post("/api/v1/sales", newSale({ShopBuilder::line(m_bolt, 11, 2.5)}));
        QCOMPARE(reply.status, 409);
        QCOMPARE(reply.body["code"], json("not_enough_stock"));
        const json expected{{"name", "Item 100"}, {"code", "100"}, {"in_stock", "10"}, {"needed", "11"}};
        QCOMPARE(reply.body["params"], expected);
    }

    void anItemOfAnotherWorkshopCannotBeSold() {
        const ShopBuilder shop(m_client);
        const auto elsewhere = shop.item(shop.inventory(shop.workshop("Otro")), "300", 5);
        const auto reply = m_client.post("/api/v1/sales", newSale({ShopBuilder::line(elsewhere, 1)}));
        QCOMPARE(reply.status, 422);
        QVERIFY(reply.message().find("sale_items[0].item_id") != std::string::npos);
    }

    void aRepeatedKeyAnswersTheFirstSaleAgain() {
        const auto body = newSale({ShopBuilder::line(m_bolt, 1, 2.5)});
        const auto first = postWithKey(body, "till-1/sale-42");
        QCOMPARE(first.status, 201);
        QCOMPARE(first.body["needs_review"], json(false));
        m_server->clock().advanceSeconds(29 * 24 * 3600);
        signInAgain();
        const auto repeat = postWithKey(body, "till-1/sale-42");
        QCOMPARE(repeat.status, 201);
        QCOMPARE(repeat.raw, first.raw);
        QCOMPARE(salesPage("")["data"].size(), std::size_t{1});
        QCOMPARE(stockOf("100"), qint64{9});

        auto other = body;
        other["notes"] = "otra";
        const auto mismatch = postWithKey(other, "till-1/sale-42");
        QCOMPARE(mismatch.status, 422);
        QVERIFY(mismatch.message().find("Idempotency-Key") != std::string::npos);
    }

    // A till that was offline longer than the key's record of answers is kept: the sale keeps its key, so the
    // repeat is answered with it and nothing is recorded or taken again.
    void aRepeatAfterTheRecordOfAnswersWasPurgedAnswersTheSaleThatExists() {
        const auto body = newSale({ShopBuilder::line(m_bolt, 2, 2.5)});
        const auto first = postWithKey(body, "till-1/sale-43");
        QCOMPARE(first.status, 201);
        pastTheRetentionOfAnswers();

        const auto repeat = postWithKey(body, "till-1/sale-43");
        QCOMPARE(repeat.status, 201);
        QCOMPARE(repeat.raw, first.raw);
        QCOMPARE(salesRecorded(), qint64{1});
        QCOMPARE(stockOf("100"), qint64{8});
        QCOMPARE(m_server->queryInteger("SELECT COUNT(*) FROM invoices"), qint64{1});
        QCOMPARE(m_server->queryInteger("SELECT COUNT(*) FROM stock_movements WHERE reason = 'invoice_final'"),
                 qint64{1});
        // The repeat's answer is kept again as a record of answers, and given once more.
        QCOMPARE(postWithKey(body, "till-1/sale-43").raw, first.raw);

        // The answer is the sale as it is now.
        const auto id = first.body["id"].get<std::string>();
        QCOMPARE(m_client.patch("/api/v1/invoices/" + id, {{"status", "PRELIMINAR"}}).status, 200);
        QCOMPARE(m_client.patch("/api/v1/sales/" + id, {{"notes", "Revisado"}}).status, 200);
        QCOMPARE(m_client.patch("/api/v1/invoices/" + id, {{"status", "FINAL"}}).status, 200);
        pastTheRetentionOfAnswers();
        const auto later = postWithKey(body, "till-1/sale-43");
        QCOMPARE(later.status, 201);
        QCOMPARE(later.body["id"], json(id));
        QCOMPARE(later.body["notes"], json("Revisado"));
        QCOMPARE(salesRecorded(), qint64{1});

        // The key with another sale is still refused, and records nothing.
        auto other = body;
        other["sale_items"][0]["quantity"] = 1;
        const auto mismatch = postWithKey(other, "till-1/sale-43");
        QCOMPARE(mismatch.status, 422);
        QVERIFY(mismatch.message().find("Idempotency-Key") != std::string::npos);
        QCOMPARE(salesRecorded(), qint64{1});
        QCOMPARE(stockOf("100"), qint64{8});
        // Another user's key of the same text is theirs.
        auto stranger = m_server->signedIn("other@workshop.test");
        const auto theirs =
            stranger.send("POST", "/api/v1/sales", body.dump(), {{"Idempotency-Key", "till-1/sale-43"}});
        QCOMPARE(theirs.status, 404);
    }

    // Kept past its retention but not purged yet, the record of answers gives way to the sale itself.
    void aRepeatOfAnExpiredRecordNotYetPurgedAnswersTheSaleThatExists() {
        const auto body = newSale({ShopBuilder::line(m_saw, 3, 30)});
        const auto first = postWithKey(body, "till-1/sale-44");
        QCOMPARE(first.status, 201);
        m_server->clock().advanceSeconds(31 * 24 * 3600);
        signInAgain();
        QCOMPARE(m_server->queryInteger("SELECT COUNT(*) FROM idempotency_keys"), qint64{1});
        // Sold out: a second sale would be refused with 409, and the first one is answered instead.
        const auto repeat = postWithKey(body, "till-1/sale-44");
        QCOMPARE(repeat.status, 201);
        QCOMPARE(repeat.raw, first.raw);
        QCOMPARE(salesRecorded(), qint64{1});
        QCOMPARE(stockOf("200"), qint64{0});
    }

    void anOfflineSaleBelowZeroIsRecordedAndMarkedForReview() {
        const auto body = newSale({ShopBuilder::line(m_bolt, 12, 2.5), ShopBuilder::line(m_saw, 1, 30)});
        // Sent as an online sale, it is refused.
        QCOMPARE(m_client.post("/api/v1/sales", body).status, 409);
        QCOMPARE(salesRecorded(), qint64{0});

        const auto created = postOffline(body);
        QCOMPARE(created.status, 201);
        QCOMPARE(created.body["needs_review"], json(true));
        QCOMPARE(created.body["total_amount"], json(60));
        QCOMPARE(stockOf("100"), qint64{-2});
        QCOMPARE(stockOf("200"), qint64{2});
        QCOMPARE(lookUp("100")["stock_review"], json(true));
        QCOMPARE(lookUp("200")["stock_review"], json(false));
        // The ledger explains the figure.
        QCOMPARE(m_server->queryInteger("SELECT SUM(delta) FROM stock_movements WHERE item_id = ?",
                                        {QString::fromStdString(m_bolt)}),
                 qint64{-2});

        const auto id = created.body["id"].get<std::string>();
        const auto details = m_client.get("/api/v1/sales/" + id).body;
        QCOMPARE(details["sale"]["needs_review"], json(true));
        QCOMPARE(details["invoices"][0]["status"], json("FINAL"));
        QCOMPARE(details["invoices"][0]["number"], json(1));
        QCOMPARE(salesPage("")["data"][0]["needs_review"], json(true));

        // Every listing and lookup of the item shows the mark.
        const auto marks = [](const json& page) {
            std::map<std::string, json> byUpc;
            for (const auto& item : page["data"]) {
                byUpc[item["upc"].get<std::string>()] = item["stock_review"];
            }
            return byUpc;
        };
        const std::map<std::string, json> expected{{"100", true}, {"200", false}};
        QCOMPARE(marks(m_client.get("/api/v1/inventories/" + m_inventory + "/items?page=1").body), expected);
        const auto workshopItems = "/api/v1/workshops/" + m_workshop + "/items";
        QCOMPARE(marks(m_client.get(workshopItems + "?page=1").body), expected);
        QCOMPARE(m_client.get(workshopItems + "?upc=100").body["stock_review"], json(true));
        QCOMPARE(m_client.get(workshopItems + "?upc=100").body["quantity"], json(-2));

        // An online sale of what is not there is still refused; an offline one is not.
        QCOMPARE(m_client.post("/api/v1/sales", newSale({ShopBuilder::line(m_bolt, 1, 2.5)})).status, 409);
        QCOMPARE(postOffline(newSale({ShopBuilder::line(m_bolt, 1, 2.5)})).body["needs_review"], json(true));
        QCOMPARE(stockOf("100"), qint64{-3});
        QCOMPARE(salesRecorded(), qint64{2});
    }

    void anOfflineSaleWithinStockIsNotMarked() {
        const auto created = postOffline(newSale({ShopBuilder::line(m_saw, 3, 30)}));
        QCOMPARE(created.status, 201);
        QCOMPARE(created.body["needs_review"], json(false));
        QCOMPARE(stockOf("200"), qint64{0});
        QCOMPARE(lookUp("200")["stock_review"], json(false));
        QCOMPARE(salesPage("")["data"][0]["needs_review"], json(false));
        // A slip takes no stock, offline or not.
        auto slip = newSale({ShopBuilder::line(m_saw, 5, 30)}, "PENDING");
        QCOMPARE(postOffline(slip).body["needs_review"], json(false));
        QCOMPARE(stockOf("200"), qint64{0});
    }

    // The first attempt of a sale may have gone without the header and its retry with it, or the other way round:
    // one request, one sale, its stock taken once.
    void theKeyWithAndWithoutTheOfflineHeaderIsOneRequest() {
        const auto body = newSale({ShopBuilder::line(m_saw, 5, 30)});
        QCOMPARE(postWithKey(body, "till-1/sale-50").status, 409); // refused, so not kept
        const auto offline = postOffline(body, "till-1/sale-50");
        QCOMPARE(offline.status, 201);
        QCOMPARE(offline.body["needs_review"], json(true));
        const auto online = postWithKey(body, "till-1/sale-50");
        QCOMPARE(online.status, 201);
        QCOMPARE(online.raw, offline.raw);
        QCOMPARE(postOffline(body, "till-1/sale-50").raw, offline.raw);
        QCOMPARE(salesRecorded(), qint64{1});
        QCOMPARE(stockOf("200"), qint64{-2});

        // Recorded online first, the offline retry is the same sale.
        const auto within = newSale({ShopBuilder::line(m_bolt, 4, 2.5)});
        const auto first = postWithKey(within, "till-1/sale-51");
        QCOMPARE(first.status, 201);
        QCOMPARE(postOffline(within, "till-1/sale-51").raw, first.raw);
        QCOMPARE(salesRecorded(), qint64{2});
        QCOMPARE(stockOf("100"), qint64{6});

        // After the record of answers was purged too, with either header.
        pastTheRetentionOfAnswers();
        QCOMPARE(postWithKey(body, "till-1/sale-50").raw, offline.raw);
        pastTheRetentionOfAnswers();
        QCOMPARE(postOffline(body, "till-1/sale-50").raw, offline.raw);
        QCOMPARE(postOffline(within, "till-1/sale-51").raw, first.raw);
        QCOMPARE(salesRecorded(), qint64{2});
        QCOMPARE(stockOf("200"), qint64{-2});
        QCOMPARE(stockOf("100"), qint64{6});
    }

    void offlineSalesAreCheckedLikeOthers_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("unknown item") << "sale_items[0].item_id"
                                      << R"("nope")" << 422 << "sale_items[0].item_id";
        QTest::newRow("negative price") << "sale_items[0].price"
                                        << "-2.5" << 422 << "sale_items[0].price";
        QTest::newRow("three decimals") << "sale_items[0].price"
                                        << "2.505" << 422 << "sale_items[0].price";
        QTest::newRow("discount over the line") << "sale_items[0].discount"
                                                << "100" << 422 << "sale_items[0].discount";
        QTest::newRow("no units") << "sale_items[0].quantity"
                                  << "0" << 422 << "sale_items[0].quantity";
        QTest::newRow("unknown client") << "client_id"
                                        << R"("nope")" << 422 << "client_id";
        QTest::newRow("unknown workshop") << "workshop_id"
                                          << R"("nope")" << 404 << "Workshop";
    }
    void offlineSalesAreCheckedLikeOthers() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(int, status);
        QFETCH(QString, mentions);
        auto body = newSale({ShopBuilder::line(m_bolt, 20, 2.5), ShopBuilder::line(m_saw, 1, 30)});
        const auto path =
            json::json_pointer("/" + field.replace("[", "/").replace("]", "").replace(".", "/").toStdString());
        body[path] = json::parse(value.toStdString());
        const auto reply = postOffline(body, "till-1/bad");
        QCOMPARE(reply.status, status);
        QVERIFY2(QString::fromStdString(reply.message()).contains(mentions), reply.message().c_str());
        QCOMPARE(salesRecorded(), qint64{0});
        QCOMPARE(stockOf("100"), qint64{10});
        QCOMPARE(m_server->queryInteger("SELECT COUNT(*) FROM idempotency_keys"), qint64{0});
    }

    void anItemOfAnotherWorkshopCannotBeSoldOffline() {
        const ShopBuilder shop(m_client);
        const auto elsewhere = shop.item(shop.inventory(shop.workshop("Otro")), "300", 5);
        const auto reply = postOffline(newSale({ShopBuilder::line(elsewhere, 9)}));
        QCOMPARE(reply.status, 422);
        QVERIFY(reply.message().find("sale_items[0].item_id") != std::string::npos);
        QCOMPARE(salesRecorded(), qint64{0});
    }

    void theOfflineHeaderIsOneOrZero() {
        const auto body = newSale({ShopBuilder::line(m_saw, 5, 30)}).dump();
        const auto wrong = m_client.send("POST", "/api/v1/sales", body, {{"Tallyvane-Recorded-Offline", "yes"}});
        QCOMPARE(wrong.status, 400);
        QVERIFY(wrong.message().find("Tallyvane-Recorded-Offline") != std::string::npos);
        QCOMPARE(m_client.send("POST", "/api/v1/sales", body, {{"Tallyvane-Recorded-Offline", "0"}}).status, 409);
        QCOMPARE(salesRecorded(), qint64{0});
    }

    void keysBelongToTheirUser() {
        const auto body = newSale({ShopBuilder::line(m_bolt, 1, 2.5)});
        QCOMPARE(postWithKey(body, "k").status, 201);
        auto stranger = m_server->signedIn("other@workshop.test");
        const auto theirs = stranger.send("POST", "/api/v1/sales", body.dump(), {{"Idempotency-Key", "k"}});
        // Not the first user's answer under the same key: the stranger is told the workshop is not there.
        QCOMPARE(theirs.status, 404);
    }

    void aRefusedSaleLeavesItsKeyFree() {
        const auto tooMany = newSale({ShopBuilder::line(m_saw, 4, 30)});
        QCOMPARE(postWithKey(tooMany, "k").status, 409);
        m_client.patch("/api/v1/inventories/" + m_inventory + "/items",
                       {{"updates", {{{"itemId", m_saw}, {"quantityDelta", 1}}}}, {"operation_type", "PURCHASE"}});
        QCOMPARE(postWithKey(tooMany, "k").status, 201);
        QCOMPARE(stockOf("200"), qint64{0});
    }

    void aKeyWhoseRequestIsRunningIsAConflict() {
        const auto body = newSale({ShopBuilder::line(m_bolt, 1, 2.5)});
        QCOMPARE(postWithKey(body, "first").status, 201);
        // The request under way is staged in the database as another process would leave it mid-flight.
        m_server->execute("UPDATE idempotency_keys SET state = 'running', idempotency_key = 'busy'");
        const auto busy = postWithKey(body, "busy");
        QCOMPARE(busy.status, 409);
        QCOMPARE(salesPage("")["data"].size(), std::size_t{1});
        // A claim abandoned by a process that died is taken over after a while.
        m_server->clock().advanceSeconds(5 * 60);
        QCOMPARE(postWithKey(body, "busy").status, 201);
    }

    void badKeysAndRepeatsWithoutKeys() {
        const auto body = newSale({ShopBuilder::line(m_bolt, 1, 2.5)});
        QCOMPARE(postWithKey(body, std::string(256, 'k')).status, 400);
        QCOMPARE(m_client.post("/api/v1/sales", body).status, 201);
        QCOMPARE(m_client.post("/api/v1/sales", body).status, 201);
        QCOMPARE(salesPage("")["data"].size(), std::size_t{2});
    }

    void historyIsNewestFirstAndPaged() {
        const ShopBuilder shop(m_client);
        for (int i = 0; i < 21; ++i) {
            shop.saleId(m_workshop, ShopBuilder::line(m_bolt, 1, 0.5 * (i % 2) + 1), "PENDING");
            m_server->clock().advanceSeconds(30);
        }
        const auto first = salesPage("&page=1");
        QCOMPARE(first["data"].size(), std::size_t{20});
        QCOMPARE(first["pagination"],
                 json({{"totalPages", 2}, {"currentPage", 1}, {"nextPage", 2}, {"prevPage", nullptr}}));
        QCOMPARE(first["data"][0]["date"], json("2025-03-05T11:10:00"));
        QCOMPARE(first["data"][0]["total_amount"], json(1));
        QCOMPARE(first["data"][1]["total_amount"], json(1.5));
        const auto second = salesPage("&page=2");
        QCOMPARE(second["data"].size(), std::size_t{1});
        QCOMPARE(second["data"][0]["date"], json("2025-03-05T11:00:00"));
        QCOMPARE(salesPage("&page=3")["data"], json::array());
        QCOMPARE(m_client.get("/api/v1/sales?workshop_id=" + m_workshop + "&page=-1").status, 400);
    }

    void datesFilterByTheWorkshopsLocalDay() {
        const ShopBuilder shop(m_client);
        setClock("2025-03-05T22:30:00Z"); // 23:30 in Madrid
        const auto late = shop.saleId(m_workshop, {ShopBuilder::line(m_bolt, 1, 2.5)});
        setClock("2025-03-05T23:30:00Z"); // 00:30 on the 6th in Madrid
        const auto next = shop.saleId(m_workshop, {ShopBuilder::line(m_bolt, 1, 2.5)});

        const auto fifth = salesPage("&date_from=2025-03-05&date_to=2025-03-05")["data"];
        QCOMPARE(fifth.size(), std::size_t{1});
        QCOMPARE(fifth[0]["sale_id"], json(late));
        QCOMPARE(fifth[0]["date"], json("2025-03-05T23:30:00"));
        const auto fromSixth = salesPage("&date_from=2025-03-06")["data"];
        QCOMPARE(fromSixth.size(), std::size_t{1});
        QCOMPARE(fromSixth[0]["sale_id"], json(next));
        QCOMPARE(salesPage("&date_to=2025-03-06")["data"].size(), std::size_t{2});
        QCOMPARE(m_client.get("/api/v1/sales?workshop_id=" + m_workshop + "&date_from=5/3/2025").status, 400);
    }

    void statusFiltersSeparateInvoicesFromSlips() {
        const ShopBuilder shop(m_client);
        shop.saleId(m_workshop, {ShopBuilder::line(m_bolt, 1, 2.5)}, "PAID");
        shop.saleId(m_workshop, {ShopBuilder::line(m_bolt, 1, 2.5)}, "PENDING");
        shop.saleId(m_workshop, {ShopBuilder::line(m_bolt, 1, 2.5)}, "PENDING");
        QCOMPARE(salesPage("&status=PENDING")["data"].size(), std::size_t{2});
        const auto invoices = salesPage("&status_not=PENDING")["data"];
        QCOMPARE(invoices.size(), std::size_t{1});
        QCOMPARE(invoices[0]["invoice_status"], json("FINAL"));
        QCOMPARE(salesPage("&status=&status_not=")["data"].size(), std::size_t{3});
        QCOMPARE(m_client.get("/api/v1/sales?workshop_id=" + m_workshop + "&status=pending").status, 400);
        QCOMPARE(m_client.get("/api/v1/sales").status, 400);
        QCOMPARE(m_client.get("/api/v1/sales?workshop_id=").status, 404);
    }

    void notesChangeOnlyWhileNoInvoiceIsIssued() {
        const ShopBuilder shop(m_client);
        const auto slip = shop.saleId(m_workshop, {ShopBuilder::line(m_bolt, 1, 2.5)}, "PENDING");
        const auto changed = m_client.patch("/api/v1/sales/" + slip, {{"notes", "Entregar el lunes"}});
        QCOMPARE(changed.status, 200);
        QCOMPARE(m_client.get("/api/v1/sales/" + slip).body["sale"]["notes"], json("Entregar el lunes"));
        QCOMPARE(m_client.patch("/api/v1/sales/" + slip, {{"notes", nullptr}}).status, 200);
        QCOMPARE(m_client.get("/api/v1/sales/" + slip).body["sale"]["notes"], json(nullptr));
        QCOMPARE(m_client.patch("/api/v1/sales/" + slip, json::object()).status, 422);
        QCOMPARE(m_client.patch("/api/v1/sales/" + slip, {{"notes", 5}}).status, 422);
        QCOMPARE(m_client.patch("/api/v1/sales/nope", {{"notes", nullptr}}).status, 404);

        // The notes of an issued invoice are what it printed under its number.
        const auto paid = shop.saleId(m_workshop, {ShopBuilder::line(m_bolt, 1, 2.5)});
        const auto refused = m_client.patch("/api/v1/sales/" + paid, {{"notes", "Otra cosa"}});
        QCOMPARE(refused.status, 409);
        QVERIFY2(refused.message().find("T2025-000001") != std::string::npos &&
                     refused.message().find("turn it back to preliminary") != std::string::npos,
                 refused.message().c_str());
        QCOMPARE(m_client.get("/api/v1/sales/" + paid).body["sale"]["notes"], json(nullptr));

        // Turned back (the issue is cancelled), they change; made final again, they are issued under a new number.
        m_client.patch("/api/v1/invoices/" + paid, {{"status", "PRELIMINAR"}});
        QCOMPARE(m_client.patch("/api/v1/sales/" + paid, {{"notes", "Otra cosa"}}).status, 200);
        const auto reissued = m_client.patch("/api/v1/invoices/" + paid, {{"status", "FINAL"}});
        QCOMPARE(reissued.body["series_number"], json("T2025-000002"));
        QCOMPARE(m_client.patch("/api/v1/sales/" + paid, {{"notes", nullptr}}).status, 409);
    }

    // Takings are what was paid today: neither an unpaid albarán nor a cancelled sale.
    void todaysSummaryCountsWhatWasPaid() {
        const ShopBuilder shop(m_client);
        setClock("2025-03-04T12:00:00Z");
        shop.saleId(m_workshop, {ShopBuilder::line(m_bolt, 1, 2.5)}); // yesterday
        setClock("2025-03-05T09:00:00Z");
        shop.saleId(m_workshop, {ShopBuilder::line(m_bolt, 2, 2.5)});
        shop.saleId(m_workshop, {ShopBuilder::line(m_saw, 1, 30)}, "PENDING");
        shop.saleId(m_workshop, {ShopBuilder::line(m_saw, 1, 30)}, "CANCELLED");
        const auto summary = m_client.get("/api/v1/workshops/" + m_workshop + "/summary").body;
        QCOMPARE(summary["todaySalesTotal"], json(5));
        QCOMPARE(summary["todayTransactions"], json(1));
        QCOMPARE(summary["lowStockCount"], json(1)); // the saw, 3 in stock
    }
};

QTEST_GUILESS_MAIN(SalesTest)
#include "test_sales.moc"
