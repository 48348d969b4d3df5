// Invoices: a sale's preliminary invoice, switching it between final and preliminary with its stock effects, the
// kinds (full and simplified) with their series and the simplified invoice limit, the numbering of issued invoices
// (also under concurrent finalisations), the sales refused an invoice, and the stock ledger.
#include "server/shop_fixture.h"

#include <QtTest>
#include <map>
#include <set>
#include <thread>

using nlohmann::json;

// Each test runs against a new ShopFixture built in init and dropped in cleanup, so every test
// starts with 10 bolts in stock and with invoice numbering at 1.
class InvoicesTest final : public QObject {
    Q_OBJECT

private:
    // Owns the fixture; m_server points into it and m_client comes from it, so both are only
    // usable between init and cleanup.
    std::unique_ptr<ShopFixture> m_shop;
    TestServer* m_server = nullptr;
    // Overwritten in init with the fixture's client before any test uses it.
    ApiTestClient m_client{0};
    std::string m_workshop;
    std::string m_inventory;
    std::string m_bolt; // 10 in stock

    // Reads the stored quantity of the item with code "100", the bolt made in init; tests compare
    // it before and after invoice changes to see whether stock moved.
    qint64 boltStock() const { return ShopBuilder(m_client).storedItem(m_inventory, "100")["quantity"].get<qint64>(); }
    // Makes a PENDING sale of `bolts` bolts at unit price 2 and returns its id; such a sale has no
    // invoice until createInvoice is called, unlike the sales made PAID below.
    std::string slip(qint64 bolts) const {
        return ShopBuilder(m_client).saleId(m_workshop, ShopBuilder::line(m_bolt, bolts, 2), "PENDING");
    }
    // POSTs with an empty body and the type in the query; replies seen below are 201 on creation,
    // 409 for a second invoice or for a cancelled or refunded sale, and 400 for an unknown type.
    ApiReply createInvoice(const std::string& sale) const {
        return m_client.postEmpty("/api/v1/invoices/" + sale + "?invoiceType=STANDARD");
    }
    // The path carries the sale id, not the invoice id; the reply body is the invoice after the
    // change.
    ApiReply setStatus(const std::string& sale, const std::string& status) const {
        return m_client.patch("/api/v1/invoices/" + sale, {{"status", status}});
    }
    // Takes element 0 of the invoices array in the sale's details, which is the sale's only
    // invoice in these tests.
    json invoiceOf(const std::string& sale) const { return m_client.get("/api/v1/sales/" + sale).body["invoices"][0]; }

private slots:
    void init() {
        m_shop = std::make_unique<ShopFixture>();
        m_server = &m_shop->server();
        m_client = m_shop->client();
        m_workshop = m_shop->workshop();
        m_inventory = m_shop->inventory();
        const ShopBuilder shop(m_client);
        // Code "100", 10 in stock, catalogue price 2: the figures every stock and price assertion
        // below starts from.
        m_bolt = shop.item(m_inventory, "100", 10, 2);
    }
    // Destroying the fixture here means no sale, number or stock change leaks into the next test.
    void cleanup() { m_shop.reset(); }

    // A preliminary invoice has no number and moves no stock (still 10 after a sale of 4), and a
    // sale can hold only one invoice.
    void aNewInvoiceIsPreliminaryAndLeavesStockAlone() {
        const auto sale = slip(4);
        const auto created = createInvoice(sale);
        QCOMPARE(created.status, 201);
        QCOMPARE(created.body["status"], json("PRELIMINAR"));
        QCOMPARE(created.body["number"], json(nullptr));
        QCOMPARE(boltStock(), qint64{10});
        QCOMPARE(invoiceOf(sale)["id"], created.body["id"]);
        QCOMPARE(createInvoice(sale).status, 409);
        // A new sale is used so that the 400 comes from the unknown invoice type and not from the
        // 409 a second invoice would get.
        QCOMPARE(m_client.postEmpty("/api/v1/invoices/" + slip(1) + "?invoiceType=PROFORMA").status, 400);
    }

    // Stock moves only when the status actually changes: 10 becomes 6 on FINAL and goes back to 10
    // on PRELIMINAR, while repeating the same status still answers 200 and leaves it alone.
    void finalTakesStockAndPreliminaryPutsItBack() {
        const auto sale = slip(4);
        createInvoice(sale);
        const auto final = setStatus(sale, "FINAL");
        QCOMPARE(final.status, 200);
        QCOMPARE(final.body["status"], json("FINAL"));
        // The first finalisation in a fresh fixture gets number 1, which appears in series_number
        // as 000001; a sale without a client gets kind F2.
        QCOMPARE(final.body["number"], json(1));
        QCOMPARE(final.body["kind"], json("F2"));
        QCOMPARE(final.body["series_number"], json("T2025-000001"));
        QCOMPARE(final.body["record_state"], json("ISSUED"));
        QCOMPARE(boltStock(), qint64{6});

        QCOMPARE(setStatus(sale, "FINAL").status, 200); // already final: nothing changes
        QCOMPARE(boltStock(), qint64{6});

        // Turned back, the issue is cancelled and keeps its number, which is never given again.
        const auto back = setStatus(sale, "PRELIMINAR");
        QCOMPARE(back.body["status"], json("PRELIMINAR"));
        QCOMPARE(back.body["series_number"], json("T2025-000001"));
        QCOMPARE(back.body["record_state"], json("CANCELLED"));
        QCOMPARE(boltStock(), qint64{10});
        QCOMPARE(setStatus(sale, "PRELIMINAR").status, 200);
        QCOMPARE(boltStock(), qint64{10});

        // The second finalisation takes number 2 instead of reusing 1, and the sale's invoice now
        // shows the new series number.
        const auto again = setStatus(sale, "FINAL");
        QCOMPARE(again.body["series_number"], json("T2025-000002"));
        QCOMPARE(again.body["number"], json(2));
        QCOMPARE(again.body["record_state"], json("ISSUED"));
        QCOMPARE(boltStock(), qint64{6});
        QCOMPARE(invoiceOf(sale)["series_number"], json("T2025-000002"));
        QCOMPARE(setStatus(slip(1), "FINAL").status, 404); // no invoice yet
    }

    // The client decides the kind: no client, or a client with an empty tin, gives F2 in the T
    // series, and a client with an accepted tin gives F1 in the F series. Each series counts on
    // its own, so the second sale of each kind gets 000002.
    void eachKindHasItsOwnSeries() {
        const ShopBuilder shop(m_client);
        const auto clients = m_client.post(
            "/api/v1/clients", json::array({{{"name", "Ana Ruiz"}, {"workshop_id", m_workshop}, {"tin", "12345678z"}},
                                            {{"name", "Luis"}, {"workshop_id", m_workshop}, {"tin", ""}},
                                            {{"name", "Velo GmbH"},
                                             {"workshop_id", m_workshop},
                                             {"tin", "DE123456789"},
                                             {"country_code", "DE"}}}));
        const auto ana = clients.body[0]["id"];
        const auto luis = clients.body[1]["id"];
        const auto velo = clients.body[2]["id"];
        const auto line = ShopBuilder::line(m_bolt, 1, 2);
        const auto kindAndNumber = [&](const json& client) {
            // Each sale gets its own timestamp, which the listing order checked below depends on.
            m_server->clock().advanceSeconds(1);
            const auto sale = shop.sale(m_workshop, line, "PAID", client).body["id"].get<std::string>();
            const auto invoice = invoiceOf(sale);
            return invoice["kind"].get<std::string>() + " " + invoice["series_number"].get<std::string>();
        };
        QCOMPARE(kindAndNumber(nullptr), std::string("F2 T2025-000001"));
        QCOMPARE(kindAndNumber(ana), std::string("F1 F2025-000001"));
        QCOMPARE(kindAndNumber(luis), std::string("F2 T2025-000002")); // a client without tax id
        QCOMPARE(kindAndNumber(velo), std::string("F1 F2025-000002")); // a foreign tax id as it is written
        // The listing is newest first: rows[0] is the fourth sale (F2025-000002) and rows[3] is
        // the first (T2025-000001).
        const auto rows = m_client.get("/api/v1/sales?workshop_id=" + m_workshop).body["data"];
        QCOMPARE(rows[0]["invoice_kind"], json("F1"));
        QCOMPARE(rows[0]["invoice_number"], json("F2025-000002"));
        QCOMPARE(rows[3]["invoice_number"], json("T2025-000001"));

        // A Spanish tax id that fails its control letter can not be put on a full invoice.
        const auto wrong = m_client.post(
            "/api/v1/clients", json::array({{{"name", "Eva"}, {"workshop_id", m_workshop}, {"tin", "12345678A"}}}));
        // The sale is refused as a whole with 422 rather than falling back to another kind of
        // invoice.
        const auto refused = shop.sale(m_workshop, line, "PAID", wrong.body[0]["id"]);
        QCOMPARE(refused.status, 422);
        QVERIFY2(refused.message().find("12345678A has the wrong control letter") != std::string::npos,
                 refused.message().c_str());
        // Four paid sales of one bolt each leave 10 - 4 = 6; the refused sale took none.
        QCOMPARE(boltStock(), qint64{6});
    }

    // The limit is set on the workshop and the sale is one bolt at `price`, so the total equals
    // the price. The limit is inclusive (400.00 passes, 400.01 is refused), and a client with a
    // tax id gets F1, which the limit does not touch.
    void aSimplifiedInvoiceStaysWithinTheLimit_data() {
        QTest::addColumn<double>("limit");
        QTest::addColumn<double>("price");
        QTest::addColumn<bool>("withTaxId");
        QTest::addColumn<int>("status");
        QTest::newRow("at 400") << 400.0 << 400.0 << false << 201;
        QTest::newRow("a cent above 400") << 400.0 << 400.01 << false << 422;
        QTest::newRow("above 400 with a tax id") << 400.0 << 5000.0 << true << 201;
        QTest::newRow("above 400 for retail") << 3000.0 << 400.01 << false << 201;
        QTest::newRow("at 3000 for retail") << 3000.0 << 3000.0 << false << 201;
        QTest::newRow("a cent above 3000") << 3000.0 << 3000.01 << false << 422;
    }
    void aSimplifiedInvoiceStaysWithinTheLimit() {
        QFETCH(double, limit);
        QFETCH(double, price);
        QFETCH(bool, withTaxId);
        QFETCH(int, status);
        // The limit has to be set before the sale, because the check is made when the sale is
        // created.
        m_client.patch("/api/v1/workshops/" + m_workshop, {{"simplified_invoice_limit", limit}});
        json client = nullptr;
        if (withTaxId) {
            client = m_client
                         .post("/api/v1/clients",
                               json::array({{{"name", "Ana Ruiz"}, {"workshop_id", m_workshop}, {"tin", "12345678Z"}}}))
                         .body[0]["id"];
        }
        const auto reply = ShopBuilder(m_client).sale(m_workshop, ShopBuilder::line(m_bolt, 1, price), "PAID", client);
        QCOMPARE(reply.status, status);
        if (status == 422) {
            // The message writes the limit with the euro sign and two decimals; the data rows only
            // use these two limits.
            const auto limitText = limit == 400.0 ? std::string("€400.00") : std::string("€3000.00");
            QVERIFY2(reply.message().find("limit of " + limitText +
                                          " needs a full invoice: choose a client with a"
                                          " tax id") != std::string::npos,
                     reply.message().c_str());
            // No sale row and untouched stock show that the refusal happens before anything is
            // stored.
            QCOMPARE(m_server->queryInteger("SELECT COUNT(*) FROM sales"), qint64{0});
            QCOMPARE(boltStock(), qint64{10});
        } else {
            // Allowed sales get F1 with a tax id and F2 without one, including amounts above 400
            // once the limit is raised to 3000.
            QCOMPARE(invoiceOf(reply.body["id"].get<std::string>())["kind"], json(withTaxId ? "F1" : "F2"));
        }
    }

    void cancelledAndRefundedSalesGetNoInvoice_data() {
        QTest::addColumn<std::string>("status");
        QTest::newRow("cancelled") << std::string("CANCELLED");
        QTest::newRow("refunded") << std::string("REFUNDED");
    }
    // A sale created straight into CANCELLED or REFUNDED has no invoice, and nothing can give it
    // one or touch its stock.
    void cancelledAndRefundedSalesGetNoInvoice() {
        QFETCH(std::string, status);
        const auto sale = ShopBuilder(m_client).saleId(m_workshop, ShopBuilder::line(m_bolt, 4, 2), status);
        const auto refused = createInvoice(sale);
        QCOMPARE(refused.status, 409);
        QVERIFY2(refused.message().find("sale gets no invoice") != std::string::npos, refused.message().c_str());
        QCOMPARE(m_client.postEmpty("/api/v1/invoices/" + sale + "/pdf").status, 409);
        // This is 404 and not 409 because the refused creation left no invoice to change.
        QCOMPARE(setStatus(sale, "FINAL").status, 404);
        QCOMPARE(m_client.get("/api/v1/sales/" + sale).body["invoices"], json::array());
        QCOMPARE(boltStock(), qint64{10});
    }

    // A second workshop made with a seller continues the main workshop's T series (000001, then
    // 000002). A workshop made without a seller starts again at 1, as
    // numbersFollowEachWorkshopsSeriesPerYear shows.
    void workshopsOfOneSellerShareItsSeries() {
        const ShopBuilder shop(m_client);
        const auto branch = shop.workshop("Sucursal", {{"seller", ShopBuilder::seller("Taller Norte")}});
        const auto item = shop.item(shop.inventory(branch), "500", 5);
        QCOMPARE(invoiceOf(shop.saleId(m_workshop, ShopBuilder::line(m_bolt, 1, 2)))["series_number"],
                 json("T2025-000001"));
        QCOMPARE(invoiceOf(shop.saleId(branch, ShopBuilder::line(item, 1)))["series_number"], json("T2025-000002"));
    }

    // The refusal is checked on the reply alone: a workshop whose currency is GBP gets 422 with a
    // message about euros.
    void invoicesAreIssuedInEuros() {
        const ShopBuilder shop(m_client);
        const auto pounds = shop.workshop("Taller Londres", {{"currency", "GBP"}});
        const auto item = shop.item(shop.inventory(pounds), "500", 5);
        const auto refused = shop.sale(pounds, ShopBuilder::line(item, 1));
        QCOMPARE(refused.status, 422);
        QVERIFY2(refused.message().find("in euros") != std::string::npos, refused.message().c_str());
    }

    void theTillsPriceIsKeptBesideTheCataloguePrice() {
        // A workshop adjusts prices at the counter: the price sent is what is charged and invoiced.
        const auto sale = ShopBuilder(m_client).saleId(
            m_workshop, {ShopBuilder::line(m_bolt, 2, 0.01), ShopBuilder::line(m_bolt, 1, 2)});
        const auto details = m_client.get("/api/v1/sales/" + sale).body;
        QCOMPARE(details["sale"]["total_amount"], json(2.02));
        QCOMPARE(details["items"][0]["price"], json(0.01));
        QCOMPARE(details["items"][0]["catalog_price"], json(2));
        QCOMPARE(details["items"][0]["price_overridden"], json(true));
        QCOMPARE(details["items"][1]["price_overridden"], json(false));
    }

    // Two preliminary invoices for 7 bolts each against 10 in stock: the first finalisation leaves
    // 3, and the second would need 7, so it gets 409 naming item 100, stays preliminary and leaves
    // stock at 3.
    void stockNeverGoesBelowZero() {
        const auto first = slip(7);
        const auto second = slip(7);
        createInvoice(first);
        createInvoice(second);
        QCOMPARE(setStatus(first, "FINAL").status, 200);
        const auto refused = setStatus(second, "FINAL");
        QCOMPARE(refused.status, 409);
        QVERIFY2(refused.message().find("Item 100") != std::string::npos, refused.message().c_str());
        QCOMPARE(invoiceOf(second)["status"], json("PRELIMINAR"));
        QCOMPARE(boltStock(), qint64{3});

        // The refused finalisation used no number.
        QCOMPARE(setStatus(first, "PRELIMINAR").status, 200);
        QCOMPARE(setStatus(second, "FINAL").body["number"], json(2));
    }

    // Lower case, a sale status, a missing field and a non-string value must each get 422 with
    // "status" in the message.
    void invalidStatusesAreRefused_data() {
        QTest::addColumn<QString>("body");
        QTest::newRow("lower case") << R"({"status": "final"})";
        QTest::newRow("sale status") << R"({"status": "PAID"})";
        QTest::newRow("missing") << R"({})";
        QTest::newRow("number") << R"({"status": 1})";
    }
    void invalidStatusesAreRefused() {
        QFETCH(QString, body);
        const auto sale = slip(1);
        createInvoice(sale);
        // The body is sent as raw text so the malformed bodies reach the server exactly as
        // written.
        const auto reply = m_client.send("PATCH", "/api/v1/invoices/" + sale, body.toStdString());
        QCOMPARE(reply.status, 422);
        QVERIFY(reply.message().find("status") != std::string::npos);
        // Refused bodies leave the invoice preliminary.
        QCOMPARE(invoiceOf(sale)["status"], json("PRELIMINAR"));
    }

    // Numbers count per workshop and per year: the main workshop issues 1 and 2, a new workshop
    // starts at 1, and the main workshop starts at 1 again in 2026.
    void numbersFollowEachWorkshopsSeriesPerYear() {
        const ShopBuilder shop(m_client);
        QCOMPARE(invoiceOf(shop.saleId(m_workshop, ShopBuilder::line(m_bolt, 1, 2)))["number"], json(1));
        QCOMPARE(invoiceOf(shop.saleId(m_workshop, ShopBuilder::line(m_bolt, 1, 2)))["number"], json(2));

        const auto other = shop.workshop("Otro taller");
        const auto otherItem = shop.item(shop.inventory(other), "500", 5);
        QCOMPARE(invoiceOf(shop.saleId(other, ShopBuilder::line(otherItem, 1)))["number"], json(1));

        // 00:30 at +01:00 on 1 January 2026 is still 31 December 2025 in UTC, yet the invoice is
        // dated 2026, so the invoice year is not taken from the UTC date.
        m_server->clock().setMs(QDateTime::fromString("2026-01-01T00:30:00+01:00", Qt::ISODate).toMSecsSinceEpoch());
        m_client.login("owner@workshop.test", "password-of-owner@workshop.test");
        const auto newYear = invoiceOf(shop.saleId(m_workshop, ShopBuilder::line(m_bolt, 1, 2)));
        QCOMPARE(newYear["year"], json(2026));
        QCOMPARE(newYear["number"], json(1));
    }

    // 24 preliminary invoices are finalised from 24 threads at once. A set of 24 distinct numbers
    // running from 1 to 24 proves there are no repeats and no gaps.
    void concurrentFinalisationsLeaveNoGaps() {
        constexpr int kSales = 24;
        // Adding 100 bolts gives 110, enough for all 24, so no finalisation fails for stock and
        // 110 - 24 = 86 remain.
        m_client.patch("/api/v1/inventories/" + m_inventory + "/items",
                       {{"updates", {{{"itemId", m_bolt}, {"quantityDelta", 100}}}}, {"operation_type", "PURCHASE"}});
        std::vector<std::string> sales;
        for (int i = 0; i < kSales; ++i) {
            sales.push_back(slip(1));
            createInvoice(sales.back());
        }
        std::vector<ApiReply> replies(kSales);
        std::vector<std::thread> threads;
        for (int i = 0; i < kSales; ++i) {
            // Each thread writes only replies[i]; the vectors are sized before the threads start
            // and are not touched until every thread has joined.
            threads.emplace_back([&, i] { replies[i] = setStatus(sales[i], "FINAL"); });
        }
        for (auto& thread : threads) {
            thread.join();
        }
        std::set<qint64> numbers;
        for (int i = 0; i < kSales; ++i) {
            // On failure the message shows the reply's error text and raw body.
            QVERIFY2(replies[i].status == 200, (replies[i].error + replies[i].raw).c_str());
            numbers.insert(invoiceOf(sales[i])["number"].get<qint64>());
        }
        QCOMPARE(numbers.size(), std::size_t{kSales});
        QCOMPARE(*numbers.begin(), qint64{1});
        QCOMPARE(*numbers.rbegin(), qint64{kSales});
        QCOMPARE(boltStock(), qint64{110 - kSales});
    }

    void concurrentSalesKeepOnlyTheOnesThatFit() {
        // Sales that arrive together are committed together; a refused one must not take the others with it.
        constexpr int kSales = 20;
        std::vector<ApiReply> replies(kSales);
        std::vector<std::thread> threads;
        for (int i = 0; i < kSales; ++i) {
            const auto item = i % 5 == 4 ? std::string("unknown") : m_bolt;
            threads.emplace_back(
                [&, i, item] { replies[i] = ShopBuilder(m_client).sale(m_workshop, ShopBuilder::line(item, 1, 2)); });
        }
        for (auto& thread : threads) {
            thread.join();
        }
        std::map<int, int> statuses;
        std::set<qint64> numbers;
        for (const auto& reply : replies) {
            ++statuses[reply.status];
            if (reply.status == 201) {
                numbers.insert(invoiceOf(reply.body["id"].get<std::string>())["number"].get<qint64>());
            }
        }
        QCOMPARE(statuses, (std::map<int, int>{{201, 10}, {409, 6}, {422, 4}}));
        QCOMPARE(numbers, (std::set<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        QCOMPARE(boltStock(), qint64{0});
        QCOMPARE(m_client.get("/api/v1/sales?workshop_id=" + m_workshop).body["data"].size(), std::size_t{10});
    }

    // The bolt goes through FINAL, PRELIMINAR and FINAL on a sale of 3, is sold twice more, gets a
    // purchase of 5, and is then counted at 4 next to a new code "NEW" counted at 2. Every item's
    // quantity must still equal the sum of its stock movements.
    void theLedgerExplainsEveryQuantity() {
        const ShopBuilder shop(m_client);
        const auto sale = slip(3);
        createInvoice(sale);
        setStatus(sale, "FINAL");
        setStatus(sale, "PRELIMINAR");
        setStatus(sale, "FINAL");
        shop.saleId(m_workshop, ShopBuilder::line(m_bolt, 2, 2));
        m_client.patch("/api/v1/inventories/" + m_inventory + "/items",
                       {{"updates", {{{"itemId", m_bolt}, {"quantityDelta", 5}}}}, {"operation_type", "PURCHASE"}});
        m_client.post("/api/v1/inventories/" + m_inventory + "/review",
                      {{"items", {{{"upc", "100"}, {"quantity", 4}}, {{"upc", "NEW"}, {"quantity", 2}}}}});

        // COALESCE makes an item with no movements count as 0, so such an item with a non-zero
        // quantity is counted as unexplained.
        const auto unexplained =
            m_server->queryInteger("SELECT COUNT(*) FROM items i WHERE i.quantity <>"
                                   " (SELECT COALESCE(SUM(m.delta), 0) FROM stock_movements m WHERE m.item_id = i.id)");
        QCOMPARE(unexplained, qint64{0});
        // The steps above have to produce exactly four distinct movement reasons.
        QCOMPARE(m_server->queryInteger("SELECT COUNT(DISTINCT reason) FROM stock_movements"), qint64{4});
    }
};

QTEST_GUILESS_MAIN(InvoicesTest)
#include "test_invoices.moc"
