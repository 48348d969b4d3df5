// Cash at the counter and closing the day: what a cash sale was paid with and the change, money put into and taken
// out of the drawer, the day's figures checked exactly for one day of a shop, the closing kept as it was made and
// refused a second time, repeats under an Idempotency-Key, refused input, the owner's rights, and the overview.
#include "server/pdf_text.h"
#include "server/shop_fixture.h"

#include <QtTest>

using nlohmann::json;

class DayCloseTest final : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ShopFixture> m_shop;
    TestServer* m_server = nullptr;
    ApiTestClient m_client{0};
    std::string m_workshop;
    std::string m_bolt; // at 2.5
    std::string m_saw;  // at 30

    std::string path(const std::string& rest) const { return "/api/v1/workshops/" + m_workshop + rest; }
    json saleBody(const json& lines, const std::string& status, const json& method) const {
        return {{"client_id", nullptr},     {"workshop_id", m_workshop}, {"status", status},
                {"payment_method", method}, {"notes", nullptr},          {"sale_items", ShopBuilder::lineArray(lines)}};
    }
    ApiReply sell(const json& lines, const std::string& status, const json& method, const json& extra = {}) const {
        auto body = saleBody(lines, status, method);
        if (!extra.is_null()) {
            body.update(extra);
        }
        return m_client.post("/api/v1/sales", body);
    }
    void sold(const json& lines, const std::string& status, const json& method, const json& extra = {}) const {
        const auto reply = sell(lines, status, method, extra);
        QVERIFY2(reply.status == 201, reply.raw.c_str());
    }
    void moved(const std::string& kind, const json& amount, const std::string& reason) const {
        const auto reply =
            m_client.post(path("/cash-movements"), {{"kind", kind}, {"amount", amount}, {"reason", reason}});
        QVERIFY2(reply.status == 201, reply.raw.c_str());
    }
    void setClock(const char* isoUtc) {
        m_server->clock().setMs(QDateTime::fromString(isoUtc, Qt::ISODate).toMSecsSinceEpoch());
        m_shop->signInAgain();
        m_client = m_shop->client();
    }
    qint64 count(const char* table) const {
        return m_server->queryInteger(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
    }
    static json closingBody(const json& counted = {{"counted_cash", 177}}) {
        json body = {{"day", "2025-03-05"}, {"opening_float", 100}};
        body.update(counted);
        return body;
    }

    // One day of the shop, 5 March 2025 in Madrid, around sales of the evening before and after midnight:
    // takings 42.5 in cash (three sales, one handed 10 for 7.5) and 60 by card to a client with a tax id (a full
    // invoice), 2.5 refunded in cash, 5 cancelled, a slip, 50 put in and 12.5 taken out, the drawer opened by hand.
    void sellTheFixtureDay() {
        setClock("2025-03-04T22:30:00Z"); // 23:30 on the 4th in Madrid: another day
        sold({ShopBuilder::line(m_saw, 1, 30)}, "PAID", "CASH");
        setClock("2025-03-04T23:30:00Z"); // 00:30 on the 5th in Madrid
        sold({ShopBuilder::line(m_bolt, 2, 2.5)}, "PAID", "CASH");
        setClock("2025-03-05T10:00:00Z");
        sold({ShopBuilder::line(m_bolt, 3, 2.5)}, "PAID", "CASH", {{"cash_tendered", 10}});
        sold({ShopBuilder::line(m_saw, 1, 30)}, "PAID", "CASH");
        const auto client =
            m_client.post("/api/v1/clients",
                          json::array({{{"name", "Ana Ruiz"}, {"workshop_id", m_workshop}, {"tin", "12345678Z"}}}));
        sold({ShopBuilder::line(m_saw, 2, 30)}, "PAID", "CARD", {{"client_id", client.body[0]["id"]}});
        sold({ShopBuilder::line(m_bolt, 2, 2.5)}, "CANCELLED", "CASH");
        sold({ShopBuilder::line(m_bolt, 1, 2.5)}, "REFUNDED", "CASH");
        sold({ShopBuilder::line(m_saw, 1, 30)}, "PENDING", nullptr);
        moved("IN", 50, "Cambio del banco");
        moved("OUT", 12.5, "Pago a proveedor");
        moved("DRAWER_OPENED", 0, "Cambio a un cliente");
    }

private slots:
    void init() {
        m_shop = std::make_unique<ShopFixture>();
        m_server = &m_shop->server();
        m_client = m_shop->client();
        m_workshop = m_shop->workshop();
        const ShopBuilder shop(m_client);
        m_bolt = shop.item(m_shop->inventory(), "100", 100, 2.5);
        m_saw = shop.item(m_shop->inventory(), "200", 10, 30);
    }
    void cleanup() { m_shop.reset(); }

    void aCashSaleKeepsWhatWasHandedOverAndTheChange() {
        const auto cash = sell({ShopBuilder::line(m_bolt, 3, 2.5)}, "PAID", "CASH", {{"cash_tendered", 10}});
        QCOMPARE(cash.status, 201);
        QCOMPARE(cash.body["cash_tendered"], json(10));
        QCOMPARE(cash.body["cash_change"], json(2.5));
        const auto details = m_client.get("/api/v1/sales/" + cash.body["id"].get<std::string>());
        QCOMPARE(details.body["sale"]["cash_tendered"], json(10));
        QCOMPARE(details.body["sale"]["cash_change"], json(2.5));
        const auto exact = sell({ShopBuilder::line(m_bolt, 2, 2.5)}, "PAID", "CASH", {{"cash_tendered", 5}});
        QCOMPARE(exact.body["cash_change"], json(0));
        const auto card = sell({ShopBuilder::line(m_bolt, 1, 2.5)}, "PAID", "CARD");
        QCOMPARE(card.body["cash_tendered"], json(nullptr));
        QCOMPARE(card.body["cash_change"], json(nullptr));
    }

    void aKeyedCashSaleIsRecordedOnce() {
        auto body = saleBody({ShopBuilder::line(m_bolt, 3, 2.5)}, "PAID", "CASH");
        body["cash_tendered"] = 20;
        const auto first = m_client.send("POST", "/api/v1/sales", body.dump(), {{"Idempotency-Key", "cash-1"}});
        const auto again = m_client.send("POST", "/api/v1/sales", body.dump(), {{"Idempotency-Key", "cash-1"}});
        QCOMPARE(first.status, 201);
        QCOMPARE(again.raw, first.raw);
        QCOMPARE(first.body["cash_change"], json(12.5));
        QCOMPARE(count("sales"), qint64{1});
    }

    void refusedCashPayments_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("tendered");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("less than the total") << "CASH"
                                             << "7"
                                             << "(7.00) is less than the sale's total (7.50)";
        QTest::newRow("paid by card") << "CARD"
                                      << "10"
                                      << "only for sales paid with payment_method CASH";
        QTest::newRow("negative") << "CASH"
                                  << "-10"
                                  << "cash_tendered";
        QTest::newRow("three decimals") << "CASH"
                                        << "10.005"
                                        << "cash_tendered";
        QTest::newRow("text") << "CASH"
                              << R"("10")"
                              << "cash_tendered";
    }
    void refusedCashPayments() {
        QFETCH(QString, method);
        QFETCH(QString, tendered);
        QFETCH(QString, mentions);
        const auto reply = sell({ShopBuilder::line(m_bolt, 3, 2.5)}, "PAID", method.toStdString(),
                                {{"cash_tendered", json::parse(tendered.toStdString())}});
        QCOMPARE(reply.status, 422);
        QVERIFY2(QString::fromStdString(reply.message()).contains(mentions), reply.message().c_str());
        QCOMPARE(count("sales"), qint64{0});
    }

    void theDaysFiguresAreCountedExactly() {
        sellTheFixtureDay();
        const auto preview = m_client.get(path("/closing-preview?day=2025-03-05&opening_float=100"));
        QCOMPARE(preview.status, 200);
        const json expected = {{"workshop_id", m_workshop},
                               {"day", "2025-03-05"},
                               {"currency", "EUR"},
                               {"sales",
                                {{"count", 4},
                                 {"total", 102.5},
                                 {"by_payment_method",
                                  {{{"payment_method", "CASH"}, {"count", 3}, {"total", 42.5}},
                                   {{"payment_method", "CARD"}, {"count", 1}, {"total", 60}}}}}},
                               {"refunds",
                                {{"count", 1},
                                 {"total", 2.5},
                                 {"by_payment_method", {{{"payment_method", "CASH"}, {"count", 1}, {"total", 2.5}}}}}},
                               {"cancelled", {{"count", 1}, {"total", 5}}},
                               {"tickets", {{"count", 3}, {"first", "T2025-000002"}, {"last", "T2025-000004"}}},
                               {"invoices", {{"count", 1}, {"first", "F2025-000001"}, {"last", "F2025-000001"}}},
                               {"vat", {{{"rate", 21}, {"base", 82.64}, {"vat", 17.36}, {"total", 100}}}},
                               {"cash",
                                {{"opening_float", 100},
                                 {"sales", 42.5},
                                 {"refunds", 2.5},
                                 {"movements_in", 50},
                                 {"movements_out", 12.5},
                                 {"expected", 177.5},
                                 {"counted", nullptr},
                                 {"difference", nullptr}}},
                               {"closing_id", nullptr}};
        QCOMPARE(preview.body.dump(2), expected.dump(2));

        const auto movements = m_client.get(path("/cash-movements?day=2025-03-05"));
        QCOMPARE(movements.body.size(), std::size_t{3});
        // The test's clock stands still: the three are of one instant, in no order of their own.
        const auto opened = std::find_if(movements.body.begin(), movements.body.end(),
                                         [](const json& movement) { return movement["kind"] == "DRAWER_OPENED"; });
        QVERIFY(opened != movements.body.end());
        QCOMPARE((*opened)["amount"], json(0));
        QCOMPARE((*opened)["reason"], json("Cambio a un cliente"));
        QCOMPARE((*opened)["user_email"], json(ShopFixture::kOwner));
        QCOMPARE((*opened)["date"], json("2025-03-05T11:00:00"));
        QCOMPARE(m_client.get(path("/cash-movements?day=2025-03-04")).body, json::array());

        const auto closed = m_client.post(path("/closings"), closingBody({{"counted_notes_and_coins",
                                                                           {{{"denomination", 100}, {"count", 1}},
                                                                            {{"denomination", 50}, {"count", 1}},
                                                                            {{"denomination", 20}, {"count", 1}},
                                                                            {{"denomination", 5}, {"count", 1}},
                                                                            {{"denomination", 0.5}, {"count", 4}}}}}));
        QCOMPARE(closed.status, 201);
        QCOMPARE(closed.body["cash"]["expected"], json(177.5));
        QCOMPARE(closed.body["cash"]["counted"], json(177));
        QCOMPARE(closed.body["cash"]["difference"], json(-0.5));
        QCOMPARE(closed.body["sales"], expected["sales"]);
        QCOMPARE(closed.body["counted_notes_and_coins"][4], json({{"denomination", 0.5}, {"count", 4}}));
        QCOMPARE(closed.body["closed_by_email"], json(ShopFixture::kOwner));
        QCOMPARE(m_client.get(path("/closings/2025-03-05")).raw, closed.raw);
        QCOMPARE(m_client.get(path("/closing-preview?day=2025-03-05")).body["closing_id"], closed.body["id"]);
    }

    // Goods taken back are a refund of the day the return was made, in the method it was refunded by, and their VAT
    // comes off the day's.
    void aReturnOfGoodsIsARefundOfItsDay() {
        setClock("2025-03-05T10:00:00Z");
        const auto sale = sell({ShopBuilder::line(m_bolt, 3, 2.5)}, "PAID", "CARD");
        QVERIFY2(sale.status == 201, sale.raw.c_str());
        const json back = {{"payment_method", "CASH"}, {"lines", {{{"line_id", 0}, {"quantity", 1}}}}};
        const auto returned = m_client.post("/api/v1/sales/" + sale.body["id"].get<std::string>() + "/returns", back);
        QVERIFY2(returned.status == 201, returned.raw.c_str());

        const auto preview = m_client.get(path("/closing-preview?day=2025-03-05&opening_float=0"));
        QCOMPARE(preview.body["refunds"],
                 json({{"count", 1},
                       {"total", 2.5},
                       {"by_payment_method", {{{"payment_method", "CASH"}, {"count", 1}, {"total", 2.5}}}}}));
        QCOMPARE(preview.body["vat"], json({{{"rate", 21}, {"base", 4.13}, {"vat", 0.87}, {"total", 5}}}));
        QCOMPARE(preview.body["cash"]["expected"], json(-2.5));
    }

    void theClosingPrintsAsAPdf() {
        sellTheFixtureDay();
        QCOMPARE(m_client.post(path("/closings"), closingBody()).status, 201);
        const auto pdf = m_client.get(path("/closings/2025-03-05/pdf"));
        QCOMPARE(pdf.status, 200);
        QCOMPARE(QString::fromStdString(pdf.headers.find("Content-Type")->second), QStringLiteral("application/pdf"));
        const auto text = PdfText::pages(QByteArray::fromStdString(pdf.raw)).join(QLatin1Char(' '));
        for (const auto* expected : {"Cierre de caja", "Taller Norte", "5/3/2025", "Efectivo esperado €177.50",
                                     "Efectivo contado €177.00", "Diferencia €-0.50", "T2025-000002", "T2025-000004",
                                     "Efectivo 3 €42.50", "Tarjeta 1 €60.00", "21 % €82.64 €17.36 €100.00"}) {
            QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(expected + (" in: " + text)));
        }
        const auto english = m_client.send("GET", path("/closings/2025-03-05/pdf"), {}, {{"Accept-Language", "en-GB"}});
        QVERIFY(PdfText::pages(QByteArray::fromStdString(english.raw)).join(' ').contains("Expected cash €177.50"));
        QCOMPARE(m_client.get(path("/closings/2025-03-06/pdf")).status, 404);
    }

    void aClosingStaysAsItWasMade() {
        sellTheFixtureDay();
        const auto closed = m_client.post(path("/closings"), closingBody());
        QCOMPARE(closed.status, 201);

        const auto again = m_client.post(path("/closings"), closingBody({{"counted_cash", 500}}));
        QCOMPARE(again.status, 409);
        QVERIFY2(again.message().find("The day 2025-03-05 of workshop 'Taller Norte' was closed at 11:00 by "
                                      "owner@workshop.test") != std::string::npos,
                 again.message().c_str());
        QCOMPARE(m_client.post(path("/cash-movements"), {{"kind", "OUT"}, {"amount", 5}, {"reason", "Café"}}).status,
                 409);
        QCOMPARE(m_client.post(path("/cash-movements"), {{"kind", "DRAWER_OPENED"}}).status, 201);
        // A sale made after the closing is the day's, but the closing keeps the figures it counted.
        sold({ShopBuilder::line(m_saw, 1, 30)}, "PAID", "CASH");
        QCOMPARE(m_client.get(path("/closings/2025-03-05")).raw, closed.raw);

        for (const auto* change : {"UPDATE closings SET counted_cash = 17750", "DELETE FROM closings",
                                   "UPDATE cash_movements SET amount = 1", "DELETE FROM cash_movements"}) {
            bool refused = false;
            try {
                m_server->execute(QString::fromLatin1(change));
            } catch (const std::exception&) {
                refused = true;
            }
            QVERIFY2(refused, change);
        }
        QCOMPARE(m_client.get(path("/closings/2025-03-05")).raw, closed.raw);
        QCOMPARE(count("cash_movements"), qint64{4});
    }

    void keyedDrawerWritesAreAnsweredAgain() {
        const json movement = {{"kind", "IN"}, {"amount", 20}, {"reason", "Fondo"}};
        const auto first =
            m_client.send("POST", path("/cash-movements"), movement.dump(), {{"Idempotency-Key", "move-1"}});
        const auto again =
            m_client.send("POST", path("/cash-movements"), movement.dump(), {{"Idempotency-Key", "move-1"}});
        QCOMPARE(first.status, 201);
        QCOMPARE(again.raw, first.raw);
        QCOMPARE(count("cash_movements"), qint64{1});

        const auto body = closingBody({{"counted_cash", 20}}).dump();
        const auto closed = m_client.send("POST", path("/closings"), body, {{"Idempotency-Key", "close-1"}});
        const auto repeated = m_client.send("POST", path("/closings"), body, {{"Idempotency-Key", "close-1"}});
        QCOMPARE(closed.status, 201);
        QCOMPARE(repeated.status, 201);
        QCOMPARE(repeated.raw, closed.raw);
        QCOMPARE(closed.body["cash"]["difference"], json(-100));
        QCOMPARE(count("closings"), qint64{1});
    }

    void refusedClosings_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("negative float") << R"({"day":"2025-03-05","opening_float":-1,"counted_cash":0})"
                                        << "opening_float";
        QTest::newRow("negative count") << R"({"day":"2025-03-05","opening_float":0,"counted_cash":-5})"
                                        << "counted_cash";
        QTest::newRow("unknown denomination")
            << R"({"day":"2025-03-05","opening_float":0,"counted_notes_and_coins":[{"denomination":3,"count":1}]})"
            << "counted_notes_and_coins[0].denomination' must be a euro note or coin";
        QTest::newRow("denomination twice") << R"({"day":"2025-03-05","opening_float":0,"counted_notes_and_coins":)"
                                               R"([{"denomination":5,"count":1},{"denomination":5,"count":2}]})"
                                            << "counted_notes_and_coins[1].denomination' is counted twice";
        QTest::newRow("negative number of notes")
            << R"({"day":"2025-03-05","opening_float":0,"counted_notes_and_coins":[{"denomination":5,"count":-1}]})"
            << "counted_notes_and_coins[0].count";
        QTest::newRow("both counts") << R"({"day":"2025-03-05","opening_float":0,"counted_cash":1,)"
                                        R"("counted_notes_and_coins":[]})"
                                     << "either 'counted_cash'";
        QTest::newRow("no count") << R"({"day":"2025-03-05","opening_float":0})"
                                  << "either 'counted_cash'";
        QTest::newRow("a day to come") << R"({"day":"2025-03-06","opening_float":0,"counted_cash":0})"
                                       << "Field 'day' (2025-03-06) is after today (2025-03-05)";
        QTest::newRow("not a day") << R"({"day":"2025-02-30","opening_float":0,"counted_cash":0})"
                                   << "Field 'day' must be a date";
    }
    void refusedClosings() {
        QFETCH(QString, body);
        QFETCH(QString, mentions);
        const auto reply =
            m_client.send("POST", path("/closings"), body.toStdString(), {{"Content-Type", "application/json"}});
        QCOMPARE(reply.status, 422);
        QVERIFY2(QString::fromStdString(reply.message()).contains(mentions), reply.message().c_str());
        QCOMPARE(count("closings"), qint64{0});
    }

    void refusedMovementsAndQueries() {
        const std::vector<std::pair<json, std::string>> movements = {
            {{{"kind", "OUT"}, {"amount", -5}, {"reason", "Proveedor"}}, "amount"},
            {{{"kind", "IN"}, {"amount", 0}, {"reason", "Fondo"}}, "'amount' must be more than 0"},
            {{{"kind", "OUT"}, {"amount", 5}}, "reason"},
            {{{"kind", "OUT"}, {"amount", 5}, {"reason", "  "}}, "reason"},
            {{{"kind", "LOAN"}, {"amount", 5}, {"reason", "x"}}, "'kind' must be one of IN, OUT, DRAWER_OPENED"},
            {{{"kind", "DRAWER_OPENED"}, {"amount", 5}}, "must be 0 or absent"},
        };
        for (const auto& [body, mentions] : movements) {
            const auto reply = m_client.post(path("/cash-movements"), body);
            QCOMPARE(reply.status, 422);
            QVERIFY2(reply.message().find(mentions) != std::string::npos, reply.message().c_str());
        }
        QCOMPARE(count("cash_movements"), qint64{0});
        for (const auto* query :
             {"/closing-preview?day=2025-03-06", "/closing-preview?day=5-3-2025", "/closing-preview?opening_float=-1",
              "/closing-preview?opening_float=1.234", "/cash-movements?day=2025-03-06", "/overview?period=year",
              "/overview?day=tomorrow"}) {
            QVERIFY2(m_client.get(path(query)).status == 400, query);
        }
    }

    void onlyTheOwnerReachesTheDrawer() {
        sellTheFixtureDay();
        QCOMPARE(m_client.post(path("/closings"), closingBody()).status, 201);
        auto stranger = m_server->signedIn("stranger@workshop.test");
        const std::vector<std::pair<std::string, std::string>> requests = {
            {"GET", "/cash-movements"},          {"GET", "/closing-preview"}, {"GET", "/closings/2025-03-05"},
            {"GET", "/closings/2025-03-05/pdf"}, {"GET", "/overview"},        {"POST", "/closings"},
            {"POST", "/cash-movements"}};
        const auto body = json{{"kind", "IN"},        {"amount", 5},        {"reason", "x"},
                               {"day", "2025-03-05"}, {"opening_float", 0}, {"counted_cash", 0}}
                              .dump();
        for (const auto& [method, rest] : requests) {
            const auto reply = method == "GET"
                                   ? stranger.get(path(rest))
                                   : stranger.send(method, path(rest), body, {{"Content-Type", "application/json"}});
            QVERIFY2(reply.status == 404, (method + " " + rest + " " + reply.raw).c_str());
            QVERIFY2(reply.raw.find("177") == std::string::npos, rest.c_str());
        }
        QCOMPARE(count("cash_movements"), qint64{3});
        QCOMPARE(count("closings"), qint64{1});
        ApiTestClient anonymous = m_server->client();
        QCOMPARE(anonymous.get(path("/overview")).status, 401);
    }

    void theOverviewSumsTakingsByDayMethodAndItem() {
        setClock("2025-02-28T12:00:00Z");
        sold({ShopBuilder::line(m_saw, 1, 30)}, "PAID", "CASH");
        setClock("2025-03-03T09:00:00Z"); // Monday
        sold({ShopBuilder::line(m_bolt, 10, 2.5)}, "PAID", "CARD");
        sellTheFixtureDay();              // Wednesday the 5th, and 30 in cash late on Tuesday the 4th
        setClock("2025-03-10T09:00:00Z"); // the next Monday
        sold({ShopBuilder::line(m_bolt, 1, 2.5)}, "PAID", "CASH");
        setClock("2025-03-05T12:00:00Z");

        const auto week = m_client.get(path("/overview?period=week"));
        QCOMPARE(week.status, 200);
        QCOMPARE(week.body["from"], json("2025-03-03"));
        QCOMPARE(week.body["to"], json("2025-03-09"));
        QCOMPARE(week.body["days"].size(), std::size_t{7});
        QCOMPARE(week.body["days"][0], json({{"day", "2025-03-03"}, {"count", 1}, {"total", 25}}));
        QCOMPARE(week.body["days"][1], json({{"day", "2025-03-04"}, {"count", 1}, {"total", 30}}));
        QCOMPARE(week.body["days"][2], json({{"day", "2025-03-05"}, {"count", 4}, {"total", 102.5}}));
        QCOMPARE(week.body["days"][6], json({{"day", "2025-03-09"}, {"count", 0}, {"total", 0}}));
        QCOMPARE(week.body["sales"], json({{"count", 6},
                                           {"total", 157.5},
                                           {"by_payment_method",
                                            {{{"payment_method", "CASH"}, {"count", 4}, {"total", 72.5}},
                                             {{"payment_method", "CARD"}, {"count", 2}, {"total", 85}}}}}));
        QCOMPARE(week.body["top_items"],
                 json({{{"item_id", m_bolt}, {"name", "Item 100"}, {"quantity", 15}, {"total", 37.5}},
                       {{"item_id", m_saw}, {"name", "Item 200"}, {"quantity", 4}, {"total", 120}}}));

        const auto month = m_client.get(path("/overview?period=month"));
        QCOMPARE(month.body["days"].size(), std::size_t{31});
        QCOMPARE(month.body["sales"]["count"], json(7));
        QCOMPARE(month.body["sales"]["total"], json(160));
        const auto day = m_client.get(path("/overview?period=day&day=2025-02-28"));
        QCOMPARE(day.body["days"], json({{{"day", "2025-02-28"}, {"count", 1}, {"total", 30}}}));
        QCOMPARE(day.body["top_items"][0]["quantity"], json(1));
        // The start screen's takings are the day's paid sales, as the closing's: not the slip, refund or cancelled.
        QCOMPARE(m_client.get(path("/summary")).body["todaySalesTotal"], json(102.5));
    }
};

QTEST_MAIN(DayCloseTest)
#include "test_day_close.moc"
