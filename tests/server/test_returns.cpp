// Returns: quantities of a sale whose invoice is final go back to stock under a rectifying invoice by difference (R5
// of a simplified invoice, R1 of a full one) in series of their own, with negative amounts, the VAT breakdown and a
// billing record naming the rectified invoice; never more than was sold, also when returns arrive together; the
// refusals that change nothing; the replay of a keyed return; where returns show (the sale, the history, today's
// figures, the PDF).
#include "invoice/chain_check.h"
#include "server/pdf_text.h"
#include "server/shop_fixture.h"

#include <QtTest>
#include <set>
#include <thread>

using nlohmann::json;

Q_DECLARE_METATYPE(nlohmann::json)

namespace {

json returnBody(const json& lines, const std::string& paymentMethod = "CASH") {
    json body = {{"payment_method", paymentMethod}, {"lines", json::array()}};
    for (const auto& [line, quantity] : lines.get<std::vector<std::pair<qint64, qint64>>>()) {
        body["lines"].push_back({{"line_id", line}, {"quantity", quantity}});
    }
    return body;
}

} // namespace

class ReturnsTest final : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ShopFixture> m_shop;
    TestServer* m_server = nullptr;
    ApiTestClient m_client{0};
    std::string m_workshop;
    std::string m_inventory;
    std::string m_bolt; // 10 in stock, 2.50
    std::string m_nut;  // 20 in stock, 1.20

    qint64 stockOf(const std::string& upc) const {
        return ShopBuilder(m_client).storedItem(m_inventory, upc)["quantity"].get<qint64>();
    }
    // 4 bolts at 2.50 and 3 nuts at 1.20 less 1.00: 12.60, to the walk-in client or to `client`.
    ApiReply sell(const std::string& status = "PAID", const json& client = nullptr) const {
        const json lines = {ShopBuilder::line(m_bolt, 4, 2.5),
                            {{"item_id", m_nut}, {"price", 1.2}, {"discount", 1}, {"quantity", 3}}};
        return ShopBuilder(m_client).sale(m_workshop, lines, status, client);
    }
    std::string paidSale() const { return sell().body["id"].get<std::string>(); }
    ApiReply takeBack(const std::string& sale, const json& body, httplib::Headers headers = {}) const {
        return m_client.send("POST", "/api/v1/sales/" + sale + "/returns", body.dump(), std::move(headers));
    }
    qint64 count(const QString& sql) const { return m_server->queryInteger(sql); }

private slots:
    void init() {
        m_shop = std::make_unique<ShopFixture>();
        m_server = &m_shop->server();
        m_client = m_shop->client();
        m_workshop = m_shop->workshop();
        m_inventory = m_shop->inventory();
        const ShopBuilder shop(m_client);
        m_bolt = shop.item(m_inventory, "100", 10, 2.5);
        m_nut = shop.item(m_inventory, "200", 20, 1.2);
    }
    void cleanup() { m_shop.reset(); }

    void aReturnIssuesARectifyingInvoiceAndPutsStockBack() {
        const auto sale = paidSale();
        QCOMPARE(stockOf("100"), qint64{6});
        QCOMPARE(stockOf("200"), qint64{17});

        const auto first = takeBack(sale, returnBody(json::array({{0, 2}, {1, 1}})));
        QCOMPARE(first.status, 201);
        const auto& invoice = first.body["invoice"];
        QCOMPARE(invoice["kind"], json("R5"));
        QCOMPARE(invoice["series_number"], json("RT2025-000001"));
        QCOMPARE(invoice["rectified"]["kind"], json("F2"));
        QCOMPARE(invoice["rectified"]["series_number"], json("T2025-000001"));
        // 2 of 4 bolts: 5.00; 1 of 3 nuts bears a third of their 2.60: 0.87.
        QCOMPARE(first.body["lines"][0]["amount"], json(-5));
        QCOMPARE(first.body["lines"][1]["amount"], json(-0.87));
        QCOMPARE(first.body["total_amount"], json(-5.87));
        QCOMPARE(invoice["total"], json(-5.87));
        QCOMPARE(invoice["vat"], json(-1.02));
        QCOMPARE(invoice["vat_breakdown"], json::parse(R"([{"vat_rate": 21, "tax_base": -4.85, "vat": -1.02}])"));
        QCOMPARE(stockOf("100"), qint64{8});
        QCOMPARE(stockOf("200"), qint64{18});

        // The record of issue names the invoice it rectifies, by difference, in the seller's one chain.
        const auto record = m_server->queryRows("SELECT kind, xml FROM billing_records ORDER BY sequence DESC", 2)[0];
        QCOMPARE(record[0], QStringLiteral("ISSUE"));
        for (const auto* part :
             {"<sf:NumSerieFactura>RT2025-000001</sf:NumSerieFactura>",
              "<sf:TipoFactura>R5</sf:TipoFactura><sf:TipoRectificativa>I</sf:TipoRectificativa>",
              "<sf:IDFacturaRectificada><sf:IDEmisorFactura>", "<sf:NumSerieFactura>T2025-000001</sf:NumSerieFactura>",
              "<sf:CuotaTotal>-1.02</sf:CuotaTotal><sf:ImporteTotal>-5.87</sf:ImporteTotal>"}) {
            QVERIFY2(record[1].contains(QLatin1String(part)), part);
        }
        // Its fingerprint is recomputed from its own XML, as an inspector would.
        ChainCheck chain;
        for (const auto& row : m_server->queryRows("SELECT seller_tax_id, sequence, kind, previous_fingerprint,"
                                                   " fingerprint, xml FROM billing_records ORDER BY sequence",
                                                   6)) {
            chain.add({row[0], row[1].toLongLong(), row[2], row[3], row[4], row[5]});
        }
        QVERIFY2(!chain.firstBreak(), qPrintable(chain.firstBreak().value_or(QString())));
        QCOMPARE(chain.records(), qint64{2});

        // What is left, and no more; the whole of a discounted line adds up to its subtotal.
        const auto tooMany = takeBack(sale, returnBody(json::array({{1, 3}})));
        QCOMPARE(tooMany.status, 409);
        QVERIFY2(tooMany.message().find("Only 2 of 'Item 200' (line 1) left to return") != std::string::npos,
                 tooMany.message().c_str());
        const auto rest = takeBack(sale, returnBody(json::array({{0, 2}, {1, 2}}), "CARD"));
        QCOMPARE(rest.status, 201);
        QCOMPARE(rest.body["invoice"]["series_number"], json("RT2025-000002"));
        QCOMPARE(rest.body["total_amount"], json(-6.73));
        QCOMPARE(rest.body["payment_method"], json("CARD"));
        QCOMPARE(stockOf("100"), qint64{10});
        QCOMPARE(stockOf("200"), qint64{20});
        QCOMPARE(takeBack(sale, returnBody(json::array({{0, 1}}))).status, 409);

        const auto details = m_client.get("/api/v1/sales/" + sale).body;
        QCOMPARE(details["items"][1]["line_id"], json(1));
        QCOMPARE(details["items"][1]["returned_quantity"], json(3));
        QCOMPARE(details["returns"].size(), std::size_t{2});
        QCOMPARE(details["returns"][0], first.body);
        QCOMPARE(details["returns"][1]["id"], rest.body["id"]);
        // The rectified invoice stands as its returns rectified it: it can not be cancelled now.
        const auto cancel = m_client.patch("/api/v1/invoices/" + sale, {{"status", "PRELIMINAR"}});
        QCOMPARE(cancel.status, 409);
        QCOMPARE(stockOf("100"), qint64{10});
    }

    void aFullInvoiceIsRectifiedByAnR1NamingItsBuyer() {
        const auto ana =
            m_client.post("/api/v1/clients",
                          json::array({{{"name", "Ana Ruiz"}, {"workshop_id", m_workshop}, {"tin", "12345678Z"}}}));
        const auto sale = sell("PAID", ana.body[0]["id"]).body["id"].get<std::string>();
        const auto returned = takeBack(sale, returnBody(json::array({{0, 1}})));
        QCOMPARE(returned.status, 201);
        QCOMPARE(returned.body["invoice"]["kind"], json("R1"));
        QCOMPARE(returned.body["invoice"]["series_number"], json("R2025-000001"));
        QCOMPARE(returned.body["invoice"]["rectified"]["series_number"], json("F2025-000001"));
        const auto xml = m_server->queryRows("SELECT xml FROM billing_records ORDER BY sequence DESC", 1)[0][0];
        QVERIFY(xml.contains(QLatin1String("<sf:TipoFactura>R1</sf:TipoFactura>")));
        QVERIFY(xml.contains(QLatin1String("<sf:NIF>12345678Z</sf:NIF>")));
    }

    void refusalsChangeNothing_data() {
        QTest::addColumn<std::string>("sale");
        QTest::addColumn<json>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<std::string>("message");
        const auto one = returnBody(json::array({{0, 1}}));
        QTest::newRow("more than sold") << std::string("final") << returnBody(json::array({{0, 5}})) << 409
                                        << std::string("Only 4 of 'Item 100' (line 0) left to return");
        QTest::newRow("zero") << std::string("final") << returnBody(json::array({{0, 0}})) << 422
                              << std::string("lines[0].quantity");
        QTest::newRow("negative") << std::string("final") << returnBody(json::array({{1, -1}})) << 422
                                  << std::string("lines[0].quantity");
        QTest::newRow("unknown line") << std::string("final") << returnBody(json::array({{0, 1}, {2, 1}})) << 422
                                      << std::string("'lines[1].line_id' is not a line of this sale");
        QTest::newRow("line twice") << std::string("final") << returnBody(json::array({{0, 1}, {0, 1}})) << 422
                                    << std::string("'lines[1].line_id' names a line already listed");
        QTest::newRow("no lines") << std::string("final") << returnBody(json::array()) << 422
                                  << std::string("'lines' must hold 1 to 200 lines");
        QTest::newRow("payment method") << std::string("final") << returnBody(json::array({{0, 1}}), "GOLD") << 422
                                        << std::string("'payment_method' must be one of");
        QTest::newRow("preliminary") << std::string("preliminary") << one << 409
                                     << std::string("The sale's invoice is preliminary");
        QTest::newRow("cancelled invoice")
            << std::string("cancelled invoice") << one << 409 << std::string("Invoice T2025-000001 was cancelled");
        QTest::newRow("invoice before records") << std::string("legacy") << one << 409
                                                << std::string("Invoice 2024-0007 was made final before there were"
                                                               " billing records");
        QTest::newRow("no invoice") << std::string("PENDING") << one << 409 << std::string("The sale has no invoice");
        QTest::newRow("refunded sale") << std::string("REFUNDED") << one << 409
                                       << std::string("A refunded sale takes no return");
        QTest::newRow("cancelled sale") << std::string("CANCELLED") << one << 409
                                        << std::string("A cancelled sale takes no return");
    }
    void refusalsChangeNothing() {
        QFETCH(std::string, sale);
        QFETCH(json, body);
        QFETCH(int, status);
        QFETCH(std::string, message);
        std::string id;
        if (sale == "final") {
            id = paidSale();
        } else if (sale == "preliminary") {
            id = sell("PENDING").body["id"].get<std::string>();
            QCOMPARE(m_client.postEmpty("/api/v1/invoices/" + id + "?invoiceType=STANDARD").status, 201);
        } else if (sale == "legacy") {
            id = paidSale();
            m_server->execute("UPDATE invoices SET issue_id = NULL, series_year = 2024, number = 7 WHERE sale_id = ?",
                              {QString::fromStdString(id)});
        } else if (sale == "cancelled invoice") {
            id = paidSale();
            QCOMPARE(m_client.patch("/api/v1/invoices/" + id, {{"status", "PRELIMINAR"}}).status, 200);
        } else {
            id = sell(sale).body["id"].get<std::string>();
        }
        const auto bolts = stockOf("100");
        const auto records = count("SELECT COUNT(*) FROM billing_records");
        const auto issues = count("SELECT COUNT(*) FROM invoice_issues");
        const auto refused = takeBack(id, body);
        QCOMPARE(refused.status, status);
        QVERIFY2(refused.message().find(message) != std::string::npos, refused.message().c_str());
        QCOMPARE(stockOf("100"), bolts);
        QCOMPARE(count("SELECT COUNT(*) FROM billing_records"), records);
        QCOMPARE(count("SELECT COUNT(*) FROM invoice_issues"), issues);
        QCOMPARE(count("SELECT COUNT(*) FROM invoice_number_series WHERE series IN ('R', 'RT')"), qint64{0});
        QCOMPARE(count("SELECT COUNT(*) FROM sale_returns"), qint64{0});
        QCOMPARE(count("SELECT COALESCE(SUM(returned_quantity), 0) FROM sale_lines"), qint64{0});
    }

    void aKeyedReturnIsAppliedOnce() {
        const auto sale = paidSale();
        const auto body = returnBody(json::array({{0, 1}}));
        const httplib::Headers key = {{"Idempotency-Key", "return-1"}};
        const auto first = takeBack(sale, body, key);
        QCOMPARE(first.status, 201);
        const auto again = takeBack(sale, body, key);
        QCOMPARE(again.status, 201);
        QCOMPARE(again.body, first.body);
        QCOMPARE(takeBack(sale, returnBody(json::array({{0, 2}})), key).status, 422);
        // Long after, once the key's record of answers is gone: the return kept its key.
        m_server->execute("DELETE FROM idempotency_keys");
        const auto later = takeBack(sale, body, key);
        QCOMPARE(later.status, 201);
        QCOMPARE(later.body["id"], first.body["id"]);
        QCOMPARE(later.body["invoice"]["series_number"], json("RT2025-000001"));
        QCOMPARE(stockOf("100"), qint64{7});
        QCOMPARE(count("SELECT COUNT(*) FROM sale_returns"), qint64{1});
        // A key a sale was sent under is not a return's.
        const httplib::Headers saleKey = {{"Idempotency-Key", "sale-1"}};
        const json saleBody = {{"client_id", nullptr}, {"workshop_id", m_workshop},
                               {"status", "PAID"},     {"payment_method", "CASH"},
                               {"notes", nullptr},     {"sale_items", {ShopBuilder::line(m_nut, 1, 1.2)}}};
        QCOMPARE(m_client.send("POST", "/api/v1/sales", saleBody.dump(), saleKey).status, 201);
        m_server->execute("DELETE FROM idempotency_keys");
        QCOMPARE(takeBack(sale, body, saleKey).status, 422);
    }

    void returnsArriveTogetherAndNeverPassWhatWasSold() {
        constexpr int kReturns = 8;
        const auto sale = paidSale();
        std::vector<ApiReply> replies(kReturns);
        std::vector<std::thread> threads;
        for (int i = 0; i < kReturns; ++i) {
            threads.emplace_back([&, i] { replies[i] = takeBack(sale, returnBody(json::array({{0, 1}}))); });
        }
        for (auto& thread : threads) {
            thread.join();
        }
        std::set<std::string> numbers;
        for (const auto& reply : replies) {
            QVERIFY2(reply.status == 201 || reply.status == 409, (reply.error + reply.raw).c_str());
            if (reply.status == 201) {
                numbers.insert(reply.body["invoice"]["series_number"].get<std::string>());
            }
        }
        QCOMPARE(numbers, (std::set<std::string>{"RT2025-000001", "RT2025-000002", "RT2025-000003", "RT2025-000004"}));
        QCOMPARE(stockOf("100"), qint64{10});
        QCOMPARE(m_client.get("/api/v1/sales/" + sale).body["items"][0]["returned_quantity"], json(4));
    }

    void returnsShowInTheHistoryTodaysFiguresAndTheirPdf() {
        const auto sale = paidSale();
        const auto untouched = paidSale();
        const auto returned = takeBack(sale, returnBody(json::array({{0, 4}})));
        QCOMPARE(returned.status, 201);

        const auto rows = m_client.get("/api/v1/sales?workshop_id=" + m_workshop).body["data"];
        std::map<std::string, bool> marked;
        for (const auto& row : rows) {
            marked[row["sale_id"].get<std::string>()] = row["has_return"].get<bool>();
        }
        QCOMPARE(marked, (std::map<std::string, bool>{{sale, true}, {untouched, false}}));

        const auto summary = m_client.get("/api/v1/workshops/" + m_workshop + "/summary").body;
        QCOMPARE(summary["todaySalesTotal"], json(15.2)); // 2 × 12.60 − 10.00
        QCOMPARE(summary["todayTransactions"], json(2));
        QCOMPARE(summary["todayReturnsTotal"], json(-10));
        QCOMPARE(summary["todayReturns"], json(1));

        const auto path = "/api/v1/returns/" + returned.body["id"].get<std::string>() + "/pdf";
        const auto pdf = m_client.get(path);
        QCOMPARE(pdf.status, 200);
        const auto text = PdfText::pages(QByteArray::fromStdString(pdf.raw)).join(QLatin1Char(' '));
        for (const auto* part :
             {"Factura rectificativa", "RT2025-000001", "Rectifica: T2025-000001", "Devolución de mercancías",
              "-4 €2.50 €-10.00", "Total €-10.00", "Forma de reembolso: Efectivo"}) {
            QVERIFY2(text.contains(QString::fromUtf8(part)), qPrintable(QString::fromUtf8(part) + " in " + text));
        }
        const auto english = m_client.send("GET", path, {}, {{"Accept-Language", "en"}});
        QVERIFY(PdfText::pages(QByteArray::fromStdString(english.raw)).join(' ').contains("Rectifying invoice"));
    }

    void anotherUsersSaleAndReturnAreNotFound() {
        const auto sale = paidSale();
        const auto returned = takeBack(sale, returnBody(json::array({{0, 1}})));
        auto stranger = m_server->signedIn("stranger@workshop.test");
        QCOMPARE(stranger.post("/api/v1/sales/" + sale + "/returns", returnBody(json::array({{0, 1}}))).status, 404);
        QCOMPARE(stranger.get("/api/v1/returns/" + returned.body["id"].get<std::string>() + "/pdf").status, 404);
        QCOMPARE(takeBack("no-such-sale", returnBody(json::array({{0, 1}}))).status, 404);
        QCOMPARE(stockOf("100"), qint64{7});
    }
};

QTEST_MAIN(ReturnsTest)
#include "test_returns.moc"
