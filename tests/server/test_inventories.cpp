// Inventories and their items: creation, paging and lookup, new items, purchase deltas, booking by code and the stock
// review, and the mark of stock that a sale paid offline took below zero, until a count or a booking settles it.
#include "server/shop_fixture.h"

#include <QtTest>
#include <stdexcept>

using nlohmann::json;

// Each test gets a fresh fixture; the members copied from it in init hold only until cleanup.
class InventoriesTest final : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ShopFixture> m_shop;
    // Points into m_shop, so it is only used between init and cleanup.
    TestServer* m_server = nullptr;
    // Built with 0 and replaced by the fixture's client in init.
    ApiTestClient m_client{0};
    std::string m_workshop;
    std::string m_inventory;

    std::string itemsPath() const { return "/api/v1/inventories/" + m_inventory + "/items"; }
    // Reads the quantity of the item stored under upc in the fixture's inventory; lookUp gives the
    // whole item.
    qint64 quantityOf(const std::string& upc) const {
        return ShopBuilder(m_client).storedItem(m_inventory, upc)["quantity"].get<qint64>();
    }
    // Wraps updates with the operation_type PURCHASE that the items PATCH requires; another type
    // is refused, as purchaseNeedsItsOperationType shows.
    static json purchase(const json& updates) { return {{"updates", updates}, {"operation_type", "PURCHASE"}}; }
    json lookUp(const std::string& upc) const { return ShopBuilder(m_client).storedItem(m_inventory, upc); }
    // A paid sale as a till sends it after taking it offline; gives the sale.
    json soldOffline(const json& lines) const {
        // Paid in cash with no client or notes; the lines go through ShopBuilder::lineArray.
        const json sale = {{"client_id", nullptr}, {"workshop_id", m_workshop},
                           {"status", "PAID"},     {"payment_method", "CASH"},
                           {"notes", nullptr},     {"sale_items", ShopBuilder::lineArray(lines)}};
        // Sent with the offline header, under which the server takes a sale that drives stock
        // below zero and marks it needs_review.
        const auto reply = m_client.send("POST", "/api/v1/sales", sale.dump(), {{"Tallyvane-Recorded-Offline", "1"}});
        // Any other status throws, so a test never reads the fields of a sale that was not made.
        if (reply.status != 201) {
            throw std::runtime_error("the offline sale was refused: " + reply.raw);
        }
        return reply.body;
    }

private slots:
    void init() {
        m_shop = std::make_unique<ShopFixture>();
        m_server = &m_shop->server();
        m_client = m_shop->client();
        m_workshop = m_shop->workshop();
        m_inventory = m_shop->inventory();
    }
    void cleanup() { m_shop.reset(); }

    void inventoriesOfAWorkshopAreListed() {
        // The new inventory is created a second after the fixture's, and the list below expects
        // the fixture's first.
        m_server->clock().advanceSeconds(1);
        const auto created = m_client.post("/api/v1/inventories", {{"name", "Vitrina"}, {"workshop_id", m_workshop}});
        QCOMPARE(created.status, 201);
        QCOMPARE(created.body["name"], json("Vitrina"));
        QCOMPARE(created.body["workshop_id"], json(m_workshop));
        // The answer carries the workshop's name alongside its id.
        QCOMPARE(created.body["workshop_name"], json("Taller Norte"));

        const auto list = m_client.get("/api/v1/inventories?workshop_id=" + m_workshop);
        QCOMPARE(list.status, 200);
        QCOMPARE(list.body.size(), std::size_t{2});
        QCOMPARE(list.body[0]["id"], json(m_inventory));

        // No workshop_id is a bad request (400); an unknown one is not found (404) both when
        // listing and when creating; a missing name fails validation (422).
        QCOMPARE(m_client.get("/api/v1/inventories").status, 400);
        QCOMPARE(m_client.get("/api/v1/inventories?workshop_id=nope").status, 404);
        QCOMPARE(m_client.post("/api/v1/inventories", {{"name", "X"}, {"workshop_id", "nope"}}).status, 404);
        QCOMPARE(m_client.post("/api/v1/inventories", {{"workshop_id", m_workshop}}).status, 422);
    }

    void newItemsAreStoredWithTheirPricesAsSent() {
        const auto created =
            m_client.post(itemsPath(), json::array({ShopBuilder::newItem("111", "Cable", 4, 12.5, 7),
                                                    ShopBuilder::newItem("222", "Llave", 1, 30, 0.1)}));
        QCOMPARE(created.status, 201);
        QCOMPARE(created.body.size(), std::size_t{2});
        // Looked up by code through the upc query, which answers a single item rather than a page.
        const auto item = m_client.get(itemsPath() + "?upc=111");
        QCOMPARE(item.status, 200);
        QVERIFY(item.body["id"].is_string());
        QCOMPARE(item.body["inventory_id"], json(m_inventory));
        QCOMPARE(item.body["name"], json("Cable"));
        QCOMPARE(item.body["quantity"], json(4));
        // Prices come back in the JSON type they were sent in: 12.5 as a float, 7 as an integer.
        QVERIFY(item.body["price_sell"].is_number_float());
        QCOMPARE(item.body["price_sell"].get<double>(), 12.5);
        QVERIFY(item.body["price_buy"].is_number_integer());
        QCOMPARE(item.body["price_buy"], json(7));
        // 0.1 comes back as sent.
        QCOMPARE(m_client.get(itemsPath() + "?upc=222").body["price_buy"].get<double>(), 0.1);
        QCOMPARE(m_client.get(itemsPath() + "?upc=333").status, 404);
    }

    void aBatchWithAKnownUpcIsRefusedWhole_data() {
        // storedBefore true stores 555 before the batch; false leaves it out and sends 555 twice
        // in the batch instead.
        QTest::addColumn<bool>("storedBefore");
        QTest::newRow("already in the inventory") << true;
        QTest::newRow("twice in the batch") << false;
    }
    // A code is trimmed: "555 " is the code "555".
    void aBatchWithAKnownUpcIsRefusedWhole() {
        QFETCH(bool, storedBefore);
        if (storedBefore) {
            ShopBuilder(m_client).item(m_inventory, "555", 1);
        }
        auto batch =
            json::array({ShopBuilder::newItem("777", "Nuevo", 1, 1), ShopBuilder::newItem("555", "Otro", 1, 1)});
        if (!storedBefore) {
            // With its trailing space, this is the second 555 in the batch.
            batch.push_back(ShopBuilder::newItem("555 ", "Otra vez", 1, 1));
        }
        const auto reply = m_client.post(itemsPath(), batch);
        // A conflict (409) that names the code; 777, valid on its own, is not stored either, so
        // the batch is all or nothing.
        QCOMPARE(reply.status, 409);
        QVERIFY2(reply.message().find("555") != std::string::npos, reply.message().c_str());
        QCOMPARE(m_client.get(itemsPath() + "?upc=777").status, 404);
    }

    void theSameUpcMayBeInTwoInventories() {
        const ShopBuilder shop(m_client);
        shop.item(m_inventory, "555", 1);
        // A second inventory of the same workshop; code 555 there does not clash with the first.
        const auto other = shop.inventory(m_workshop, "Vitrina");
        QCOMPARE(m_client
                     .post("/api/v1/inventories/" + other + "/items",
                           json::array({ShopBuilder::newItem("555", "Copia", 2, 1)}))
                     .status,
                 201);
    }

    void invalidItemsAreRefused_data() {
        // Each row sets one field of the second item to raw JSON text, parsed at run time.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("quantity as text") << "quantity"
                                          << R"("3")";
        QTest::newRow("fractional quantity") << "quantity"
                                             << "2.5";
        QTest::newRow("negative quantity") << "quantity"
                                           << "-1";
        QTest::newRow("negative price") << "price_sell"
                                        << "-1";
        QTest::newRow("three decimals") << "price_sell"
                                        << "1.005";
        QTest::newRow("price as text") << "price_buy"
                                       << R"("12")";
        QTest::newRow("empty upc") << "upc"
                                   << R"("")";
        QTest::newRow("empty name") << "name"
                                    << R"("")";
        QTest::newRow("name of spaces") << "name"
                                        << R"("   ")";
        QTest::newRow("direction override in the name") << "name"
                                                        << R"("Tornillo \u202eoxa")";
        QTest::newRow("zero-width space in the name") << "name"
                                                      << R"("Torni\u200bllo")";
        QTest::newRow("DEL in the name") << "name"
                                         << R"("Tornillo\u007f")";
        QTest::newRow("line end in the name") << "name"
                                              << R"("Tornillo\nM8")";
        // 201 characters of n.
        QTest::newRow("name longer than an invoice line prints") << "name" << ('"' + QString(201, 'n') + '"');
        QTest::newRow("code of spaces") << "upc"
                                        << R"("  ")";
        // 65 characters of 7.
        QTest::newRow("code longer than a label") << "upc" << ('"' + QString(65, '7') + '"');
        QTest::newRow("missing upc") << "upc"
                                     << "null";
        // An inventory_id other than the one in the path.
        QTest::newRow("other inventory") << "inventory_id"
                                         << R"("elsewhere")";
    }
    void invalidItemsAreRefused() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        // The bad item is second in the batch, so the error must point at items[1].
        auto item = ShopBuilder::newItem("888", "Pieza", 1, 1);
        // json::parse turns the row's text into the value, so the quoted "3" is a string while 2.5
        // is a number.
        item[field.toStdString()] = json::parse(value.toStdString());
        const auto reply = m_client.post(itemsPath(), json::array({ShopBuilder::newItem("999", "Bien", 1, 1), item}));
        QCOMPARE(reply.status, 422);
        QVERIFY2(reply.message().find("items[1]." + field.toStdString()) != std::string::npos, reply.message().c_str());
        // The valid first item, 999, is not stored either.
        QCOMPARE(m_client.get(itemsPath() + "?upc=999").status, 404);
    }

    void itemsArePagedByTwenty() {
        json batch = json::array();
        // 25 items with the codes 1000 to 1024.
        for (int i = 0; i < 25; ++i) {
            batch.push_back(ShopBuilder::newItem(std::to_string(1000 + i), "Pieza", 1, 1));
        }
        ShopBuilder(m_client).items(m_inventory, batch);
        const auto first = m_client.get(itemsPath() + "?page=1");
        QCOMPARE(first.body["data"].size(), std::size_t{20});
        // Page 1 of 2 holds 20; prevPage is null on the first page.
        QCOMPARE(first.body["pagination"],
                 json({{"totalPages", 2}, {"currentPage", 1}, {"nextPage", 2}, {"prevPage", nullptr}}));
        const auto second = m_client.get(itemsPath() + "?page=2");
        // The remaining 5 of the 25 land on page 2.
        QCOMPARE(second.body["data"].size(), std::size_t{5});
        // Past the last page comes an empty data array rather than an error.
        QCOMPARE(m_client.get(itemsPath() + "?page=3").body["data"], json::array());
        // A page that is not a number is a bad request.
        QCOMPARE(m_client.get(itemsPath() + "?page=x").status, 400);
    }

    void purchaseAddsEachDelta() {
        const ShopBuilder shop(m_client);
        const auto bolt = shop.item(m_inventory, "100", 2);
        const auto nut = shop.item(m_inventory, "200", 0);
        // The bolt appears twice and both deltas count: 2 + 3 + 1 = 6; the nut goes 0 + 10 = 10.
        const auto reply = m_client.patch(itemsPath(), purchase({{{"itemId", bolt}, {"quantityDelta", 3}},
                                                                 {{"itemId", nut}, {"quantityDelta", 10}},
                                                                 {{"itemId", bolt}, {"quantityDelta", 1}}}));
        QCOMPARE(reply.status, 200);
        QCOMPARE(quantityOf("100"), qint64{6});
        QCOMPARE(quantityOf("200"), qint64{10});
    }

    void aRefusedPurchaseChangesNothing_data() {
        // second is the update placed after a valid +5 on the bolt; ITEM and OTHER in it are
        // replaced with real ids at run time.
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("unknown item") << R"({"itemId": "nope", "quantityDelta": 1})" << 422 << "updates[1].itemId";
        // 2 + 5 - 9 = -2 is below zero, hence a conflict naming the item.
        QTest::newRow("below zero") << R"({"itemId": "ITEM", "quantityDelta": -9})" << 409 << "Item 100";
        // 2 + 5 + 999999999 is more than an item may hold.
        QTest::newRow("beyond the most an item holds")
            << R"({"itemId": "ITEM", "quantityDelta": 999999999})" << 409 << "Item 100";
        QTest::newRow("delta as text") << R"({"itemId": "ITEM", "quantityDelta": "1"})" << 422
                                       << "updates[1].quantityDelta";
        QTest::newRow("item of another inventory")
            << R"({"itemId": "OTHER", "quantityDelta": 1})" << 422 << "updates[1].itemId";
    }
    void aRefusedPurchaseChangesNothing() {
        QFETCH(QString, second);
        QFETCH(int, status);
        QFETCH(QString, mentions);
        const ShopBuilder shop(m_client);
        const auto bolt = shop.item(m_inventory, "100", 2);
        // An item in another inventory of the same workshop, whose id fills the OTHER placeholder.
        const auto other = shop.item(shop.inventory(m_workshop, "Otro"), "300", 5);
        auto update =
            second.replace("ITEM", QString::fromStdString(bolt)).replace("OTHER", QString::fromStdString(other));
        const auto reply = m_client.patch(
            itemsPath(), purchase({{{"itemId", bolt}, {"quantityDelta", 5}}, json::parse(update.toStdString())}));
        QCOMPARE(reply.status, status);
        QVERIFY2(QString::fromStdString(reply.message()).contains(mentions), reply.message().c_str());
        // Still 2: the valid +5 in the same request was not applied either.
        QCOMPARE(quantityOf("100"), qint64{2});
    }

    void purchaseNeedsItsOperationType() {
        const auto bolt = ShopBuilder(m_client).item(m_inventory, "100", 2);
        // A SALE operation on the items PATCH is refused and leaves the quantity at 2.
        const auto reply = m_client.patch(
            itemsPath(), {{"updates", {{{"itemId", bolt}, {"quantityDelta", 1}}}}, {"operation_type", "SALE"}});
        QCOMPARE(reply.status, 422);
        QCOMPARE(quantityOf("100"), qint64{2});
    }

    // Booking in by code: stored codes gain their quantity and keep their name and prices, new codes become items,
    // a code on two lines adds up; a refused line leaves everything as it was.
    void aBookingByCodeRaisesStoredCodesAndCreatesNewOnes() {
        const ShopBuilder shop(m_client);
        // Stored at 2 with a sell price of 9.5, which the booking must keep.
        shop.item(m_inventory, "100", 2, 9.5);
        const std::string path = "/api/v1/inventories/" + m_inventory + "/purchases";
        // Code 100 on two lines gives 2 + 3 + 1 = 6; the answer holds one entry per code in
        // first-seen order, hence two.
        const auto reply = m_client.post(path, {{"items",
                                                 {ShopBuilder::newItem("100", "Otro nombre", 3, 1),
                                                  ShopBuilder::newItem("NEW-1", "Filtro", 4, 12.5, 7),
                                                  ShopBuilder::newItem("100", "Otro nombre", 1, 1)}}});
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.body.size(), std::size_t{2});
        QCOMPARE(reply.body[0]["upc"], json("100"));
        QCOMPARE(reply.body[1]["upc"], json("NEW-1"));
        const auto bolt = shop.storedItem(m_inventory, "100");
        QCOMPARE(bolt["quantity"], json(6));
        QCOMPARE(bolt["price_sell"].get<double>(), 9.5);
        // The stored name stays; a known code ignores the name on the booking lines.
        QVERIFY(bolt["name"] != json("Otro nombre"));
        const auto filter = shop.storedItem(m_inventory, "NEW-1");
        QCOMPARE(filter["name"], json("Filtro"));
        QCOMPARE(filter["quantity"], json(4));
        QCOMPARE(filter["price_sell"].get<double>(), 12.5);

        // Each refused line comes second, after a valid line booking 5 onto 100, so the errors
        // point at items[1].
        const std::pair<json, std::string> refused[] = {
            {ShopBuilder::newItem("NEW-2", "", 1, 1), "items[1].name"},
            {ShopBuilder::newItem("NEW-2", "Pieza", -1, 1), "items[1].quantity"},
            {ShopBuilder::newItem(" ", "Pieza", 1, 1), "items[1].upc"},
        };
        for (const auto& [line, field] : refused) {
            const auto answer = m_client.post(path, {{"items", {ShopBuilder::newItem("100", "Tornillo", 5, 1), line}}});
            QCOMPARE(answer.status, 422);
            QVERIFY2(answer.message().find(field) != std::string::npos, answer.message().c_str());
        }
        // Still 6: no valid line of a refused request was booked.
        QCOMPARE(quantityOf("100"), qint64{6});
        QCOMPARE(m_client.get(itemsPath() + "?upc=NEW-2").status, 404);
    }

    void reviewSetsCountedQuantitiesAndKeepsTheRest() {
        const ShopBuilder shop(m_client);
        shop.item(m_inventory, "100", 2, 9.5);
        shop.item(m_inventory, "200", 7);
        shop.item(m_inventory, "300", 4);
        // 100 is counted twice (5 and 1), 200 is counted empty, NEW-1 is new and 300 is not
        // listed.
        const auto reply =
            m_client.post("/api/v1/inventories/" + m_inventory + "/review", {{"items",
                                                                              {{{"upc", "100"}, {"quantity", 5}},
                                                                               {{"upc", "200"}, {"quantity", 0}},
                                                                               {{"upc", "NEW-1"}, {"quantity", 3}},
                                                                               {{"upc", "100"}, {"quantity", 1}}}}});
        QCOMPARE(reply.status, 200);
        // Counts replace the stored 2 with the sum of the two counts, 5 + 1.
        QCOMPARE(quantityOf("100"), qint64{6}); // counted on two shelves
        QCOMPARE(quantityOf("200"), qint64{0});
        QCOMPARE(quantityOf("300"), qint64{4}); // not counted, left alone
        QCOMPARE(shop.storedItem(m_inventory, "100")["price_sell"].get<double>(), 9.5);
        const auto created = shop.storedItem(m_inventory, "NEW-1");
        // A code first seen in a count becomes an item named by its code, with both prices at 0.
        QCOMPARE(created["name"], json("NEW-1"));
        QCOMPARE(created["quantity"], json(3));
        QCOMPARE(created["price_buy"], json(0));
        QCOMPARE(created["price_sell"], json(0));
    }

    // A count that names the quantity it was compared with corrects by its difference, so that what was sold or
    // booked while the count was on its way stays; without it, the count is the quantity.
    void aCountCorrectsByWhatItFoundAgainstTheQuantityItSaw() {
        const ShopBuilder shop(m_client);
        const auto bolt = shop.item(m_inventory, "100", 10);
        shop.item(m_inventory, "200", 4);
        shop.item(m_inventory, "300", 6);
        // Counted 8 bolts against 10; two were booked in before the count arrived.
        QCOMPARE(m_client
                     .patch(itemsPath(),
                            {{"updates", {{{"itemId", bolt}, {"quantityDelta", 2}}}}, {"operation_type", "PURCHASE"}})
                     .status,
                 200);
        // With expected, the change is quantity minus expected: the bolt gets 8 - 10 = -2, so 12
        // becomes 10; 200 gets 4 - 4 = 0; 300 with null is set to 1; NEW-2 against 0 is created
        // with 2.
        const auto reply = m_client.post("/api/v1/inventories/" + m_inventory + "/review",
                                         {{"items",
                                           {{{"upc", "100"}, {"quantity", 8}, {"expected", 10}},
                                            {{"upc", "200"}, {"quantity", 4}, {"expected", 4}},
                                            {{"upc", "300"}, {"quantity", 1}, {"expected", nullptr}},
                                            {{"upc", "NEW-2"}, {"quantity", 2}, {"expected", 0}}}}});
        QCOMPARE(reply.status, 200);
        QCOMPARE(quantityOf("100"), qint64{10});
        QCOMPARE(quantityOf("200"), qint64{4});
        QCOMPARE(quantityOf("300"), qint64{1});
        QCOMPARE(quantityOf("NEW-2"), qint64{2});
        // An expected given as text fails validation.
        QCOMPARE(m_client
                     .post("/api/v1/inventories/" + m_inventory + "/review",
                           {{"items", {{{"upc", "100"}, {"quantity", 1}, {"expected", "ten"}}}}})
                     .status,
                 422);
    }

    // The rule: an item is stock to review exactly while its quantity is below zero, which only a sale paid offline
    // can cause. A change that raises it (a booking, a count, stock put back) clears the mark once the quantity is
    // at zero or above; one that lowers it further is refused as before.
    void stockBelowZeroIsToReviewUntilACountOrABookingSettlesIt() {
        const ShopBuilder shop(m_client);
        const auto bolt = shop.item(m_inventory, "100", 2);
        const auto saw = shop.item(m_inventory, "200", 1);
        // The bolt, with 2, sells 5 and goes to -3; the saw, with 1, sells 3 and goes to -2; both
        // are marked.
        const auto sale = soldOffline({ShopBuilder::line(bolt, 5), ShopBuilder::line(saw, 3)});
        QCOMPARE(sale["needs_review"], json(true));
        QCOMPARE(lookUp("100")["quantity"], json(-3));
        QCOMPARE(lookUp("100")["stock_review"], json(true));
        QCOMPARE(lookUp("200")["stock_review"], json(true));

        // A booking that leaves it below zero keeps the mark; taking more away is refused.
        const auto partly = m_client.patch(itemsPath(), purchase({{{"itemId", bolt}, {"quantityDelta", 2}}}));
        QCOMPARE(partly.status, 200);
        QCOMPARE(partly.body[0]["quantity"], json(-1));
        QCOMPARE(partly.body[0]["stock_review"], json(true));
        // Taking one more from -1 is refused.
        const auto lower = m_client.patch(itemsPath(), purchase({{{"itemId", bolt}, {"quantityDelta", -1}}}));
        QCOMPARE(lower.status, 409);
        QVERIFY2(lower.message().find("Item 100") != std::string::npos, lower.message().c_str());
        QCOMPARE(quantityOf("100"), qint64{-1});
        // The booking that brings it to zero clears it.
        const auto settled = m_client.patch(itemsPath(), purchase({{{"itemId", bolt}, {"quantityDelta", 1}}}));
        QCOMPARE(settled.body[0]["quantity"], json(0));
        QCOMPARE(settled.body[0]["stock_review"], json(false));

        // A count clears it whatever it finds, zero included.
        const auto counted = m_client.post("/api/v1/inventories/" + m_inventory + "/review",
                                           {{"items", {{{"upc", "200"}, {"quantity", 0}}}}});
        QCOMPARE(counted.status, 200);
        QCOMPARE(counted.body[0]["quantity"], json(0));
        QCOMPARE(counted.body[0]["stock_review"], json(false));
        QCOMPARE(lookUp("200")["stock_review"], json(false));
        // The sale stays marked: it was recorded against stock that was not there.
        QCOMPARE(m_client.get("/api/v1/sales/" + sale["id"].get<std::string>()).body["sale"]["needs_review"],
                 json(true));
        // The summary counts two low-stock items, with both the bolt and the saw now at zero.
        QCOMPARE(m_client.get("/api/v1/workshops/" + m_workshop + "/summary").body["lowStockCount"], json(2));
    }

    void stockPutBackByAnInvoiceMadePreliminarySettlesTheMark() {
        const auto chain = ShopBuilder(m_client).item(m_inventory, "300", 1);
        // Selling 2 of the 1 in stock leaves -1 and marks the item.
        const auto sale = soldOffline({ShopBuilder::line(chain, 2)});
        QCOMPARE(lookUp("300")["stock_review"], json(true));
        const auto id = sale["id"].get<std::string>();
        // Making the invoice preliminary puts the 2 sold back: -1 + 2 = 1.
        QCOMPARE(m_client.patch("/api/v1/invoices/" + id, {{"status", "PRELIMINAR"}}).status, 200);
        QCOMPARE(lookUp("300")["quantity"], json(1));
        QCOMPARE(lookUp("300")["stock_review"], json(false));
        // Made final again online, the stock is short and the change refused.
        QCOMPARE(m_client.patch("/api/v1/invoices/" + id, {{"status", "FINAL"}}).status, 409);
        QCOMPARE(lookUp("300")["quantity"], json(1));
    }

    // Each entry is within the bound; what they add up to is not.
    void aCountBeyondTheMostAnItemHoldsIsRefused_data() {
        // The stored 100 or the unknown 900.
        QTest::addColumn<QString>("upc");
        QTest::newRow("stored item") << "100";
        QTest::newRow("code not yet stored") << "900";
    }
    void aCountBeyondTheMostAnItemHoldsIsRefused() {
        QFETCH(QString, upc);
        ShopBuilder(m_client).item(m_inventory, "100", 2);
        // Twice 1,000,000,000 adds up to 2,000,000,000, past the bound, though each entry alone is
        // within it.
        const json entry = {{"upc", upc.toStdString()}, {"quantity", 1'000'000'000}};
        const auto reply =
            m_client.post("/api/v1/inventories/" + m_inventory + "/review", {{"items", json::array({entry, entry})}});
        QCOMPARE(reply.status, 409);
        // The conflict names the code as UPC followed by the code.
        QVERIFY2(reply.message().find("UPC " + upc.toStdString()) != std::string::npos, reply.message().c_str());
        QCOMPARE(quantityOf("100"), qint64{2});
        // A code not yet stored is not created when its count is refused.
        QCOMPARE(m_client.get(itemsPath() + "?upc=900").status, 404);
    }

    void whatOneRequestMayChangeIsBounded() {
        const auto bolt = ShopBuilder(m_client).item(m_inventory, "100", 2);
        const json count = {{"upc", "100"}, {"quantity", 1}};
        const json delta = {{"itemId", bolt}, {"quantityDelta", 1}};
        const struct {
            std::string method;
            std::string path;
            json body;
        } tooMany[] = {
            {"POST", itemsPath(), json(10'001, ShopBuilder::newItem("1", "Pieza", 1, 1))},
            {"PATCH", itemsPath(), purchase(json(10'001, delta))},
            {"POST", "/api/v1/inventories/" + m_inventory + "/review", {{"items", json(10'001, count)}}},
        };
        // json(10'001, v) makes an array of 10001 copies of v, one more than the 10000 the message
        // allows.
        for (const auto& request : tooMany) {
            const auto reply = m_client.send(request.method, request.path, request.body.dump());
            QCOMPARE(reply.status, 422);
            QVERIFY2(reply.message().find("at most 10000") != std::string::npos, reply.message().c_str());
        }
        // Still 2: no oversized request applied any of its entries.
        QCOMPARE(quantityOf("100"), qint64{2});
    }

    void aRefusedReviewChangesNothing() {
        ShopBuilder(m_client).item(m_inventory, "100", 2);
        // A valid count of 5 on 100, then a negative one.
        const auto reply =
            m_client.post("/api/v1/inventories/" + m_inventory + "/review",
                          {{"items", {{{"upc", "100"}, {"quantity", 5}}, {{"upc", "200"}, {"quantity", -1}}}}});
        QCOMPARE(reply.status, 422);
        QVERIFY(reply.message().find("items[1].quantity") != std::string::npos);
        // 100 stays at 2 because the whole review was refused.
        QCOMPARE(quantityOf("100"), qint64{2});
        // An empty item list is accepted with 200.
        QCOMPARE(m_client.post("/api/v1/inventories/" + m_inventory + "/review", {{"items", json::array()}}).status,
                 200);
    }
};

QTEST_GUILESS_MAIN(InventoriesTest)
#include "test_inventories.moc"
