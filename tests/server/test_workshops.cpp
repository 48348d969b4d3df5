// Workshops: creation, the seller identity and simplified invoice limit, the list, today's summary and the items of
// all inventories of a workshop.
#include "server/shop_builder.h"
#include "server/test_server.h"

#include <QtTest>

using nlohmann::json;

Q_DECLARE_METATYPE(nlohmann::json)

class WorkshopsTest final : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestServer> m_server;
    ApiTestClient m_client{0};

private slots:
    void init() {
        m_server = std::make_unique<TestServer>();
        m_client = m_server->signedIn("owner@workshop.test");
    }
    void cleanup() { m_server.reset(); }

    void createdWorkshopsAreListedOldestFirst() {
        const auto created =
            m_client.post("/api/v1/workshops", {{"name", "Taller Norte"}, {"currency", "EUR"}, {"vat", 21}});
        QCOMPARE(created.status, 201);
        QVERIFY(created.body["id"].is_string());
        QCOMPARE(created.body["name"], json("Taller Norte"));
        QCOMPARE(created.body["currency"], json("EUR"));
        QVERIFY(created.body["vat"].is_number_integer());
        QCOMPARE(created.body["vat"].get<int>(), 21);

        m_server->clock().advanceSeconds(1);
        const auto second =
            m_client.post("/api/v1/workshops", {{"name", "Taller Sur"}, {"currency", "USD"}, {"vat", 10.5}});
        QCOMPARE(second.body["vat"].get<double>(), 10.5);

        const auto list = m_client.get("/api/v1/workshops");
        QCOMPARE(list.status, 200);
        QVERIFY(list.body.is_array());
        QCOMPARE(list.body.size(), std::size_t{2});
        QCOMPARE(list.body[0]["id"], created.body["id"]);
        QCOMPARE(list.body[1]["name"], json("Taller Sur"));
    }

    void invalidWorkshopsAreRefused_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("field");
        QTest::newRow("no name") << R"({"currency": "EUR", "vat": 21})"
                                 << "name";
        QTest::newRow("blank name") << R"({"name": "  ", "currency": "EUR", "vat": 21})"
                                    << "name";
        QTest::newRow("currency in lower case") << R"({"name": "T", "currency": "eur", "vat": 21})"
                                                << "currency";
        QTest::newRow("no such currency") << R"({"name": "T", "currency": "ZZZ", "vat": 21})"
                                          << "currency";
        QTest::newRow("test currency code") << R"({"name": "T", "currency": "XTS", "vat": 21})"
                                            << "currency";
        QTest::newRow("vat as text") << R"({"name": "T", "currency": "EUR", "vat": "21"})"
                                     << "vat";
        QTest::newRow("vat above 100") << R"({"name": "T", "currency": "EUR", "vat": 101})"
                                       << "vat";
        QTest::newRow("negative vat") << R"({"name": "T", "currency": "EUR", "vat": -1})"
                                      << "vat";
        QTest::newRow("unknown zone") << R"({"name": "T", "currency": "EUR", "vat": 21, "time_zone": "Mars/Base"})"
                                      << "time_zone";
    }
    void invalidWorkshopsAreRefused() {
        QFETCH(QString, body);
        QFETCH(QString, field);
        const auto reply = m_client.send("POST", "/api/v1/workshops", body.toStdString());
        QCOMPARE(reply.status, 422);
        QVERIFY2(QString::fromStdString(reply.message()).contains("'" + field + "'"), reply.message().c_str());
        QCOMPARE(m_client.get("/api/v1/workshops").body.size(), std::size_t{0});
    }

    void theSellerIsGivenAtCreationOrLater() {
        const auto created = m_client.post("/api/v1/workshops", {{"name", "Taller Norte"},
                                                                 {"currency", "EUR"},
                                                                 {"vat", 21},
                                                                 {"seller", ShopBuilder::seller("Taller Norte")}});
        QCOMPARE(created.status, 201);
        QCOMPARE(created.body["seller"], ShopBuilder::seller("Taller Norte"));
        QCOMPARE(created.body["seller_missing"], json::array());
        QCOMPARE(created.body["simplified_invoice_limit"], json(400));

        // A workshop made without one says what an invoice still needs, and gets it later, written loosely.
        m_server->clock().advanceSeconds(1);
        const auto bare =
            m_client.post("/api/v1/workshops", {{"name", "Taller Sur"}, {"currency", "EUR"}, {"vat", 21}});
        QCOMPARE(bare.body["seller"]["tax_id"], json(nullptr));
        QCOMPARE(bare.body["seller_missing"],
                 json({"legal_name", "tax_id", "street", "postal_code", "town", "province"}));
        const auto path = "/api/v1/workshops/" + bare.body["id"].get<std::string>();
        const json seller = {{"legal_name", " Ruedas del Sur SL "},
                             {"tax_id", "b-1234567-4"},
                             {"street", "Avenida de la Constitución 3"},
                             {"postal_code", "41004"},
                             {"town", "Sevilla"},
                             {"province", "Sevilla"},
                             {"phone", "+34 954 000 000"},
                             {"email", "facturas@ruedas.example"}};
        const auto updated = m_client.patch(path, {{"seller", seller}});
        QCOMPARE(updated.status, 200);
        QCOMPARE(updated.body["seller"]["legal_name"], json("Ruedas del Sur SL"));
        QCOMPARE(updated.body["seller"]["tax_id"], json("B12345674"));
        QCOMPARE(updated.body["seller"]["email"], json("facturas@ruedas.example"));
        QCOMPARE(updated.body["seller_missing"], json::array());

        QCOMPARE(m_client.patch(path, {{"simplified_invoice_limit", 3000}}).body["simplified_invoice_limit"],
                 json(3000));
        const auto listed = m_client.get("/api/v1/workshops").body[1];
        QCOMPARE(listed["seller"], updated.body["seller"]);
        QCOMPARE(listed["simplified_invoice_limit"], json(3000));

        // Another user's workshop is not there to change.
        auto other = m_server->signedIn("other@workshop.test");
        QCOMPARE(other.patch(path, {{"simplified_invoice_limit", 400}}).status, 404);
        QCOMPARE(m_client.get("/api/v1/workshops").body[1]["simplified_invoice_limit"], json(3000));
    }

    void badSellersAreRefused_data() {
        QTest::addColumn<json>("change");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("says");
        const auto with = [](const std::string& key, const json& value) {
            auto seller = ShopBuilder::seller("Taller");
            seller[key] = value;
            return json{{"seller", seller}};
        };
        QTest::newRow("DNI with a wrong letter") << with("tax_id", "12345678A") << "seller.tax_id"
                                                 << "wrong control letter";
        QTest::newRow("CIF with a wrong digit") << with("tax_id", "B12345678") << "seller.tax_id"
                                                << "wrong control character";
        QTest::newRow("not a NIF") << with("tax_id", "ESB1234567") << "seller.tax_id"
                                   << "not a DNI, NIE or CIF";
        QTest::newRow("no legal name") << with("legal_name", nullptr) << "seller.legal_name"
                                       << "required";
        QTest::newRow("blank town") << with("town", " ") << "seller.town"
                                    << "empty";
        QTest::newRow("legal name over 120") << with("legal_name", std::string(121, 'A')) << "seller.legal_name"
                                             << "at most 120";
        QTest::newRow("legal name turned around") << with("legal_name", "Taller \u202eLS") << "seller.legal_name"
                                                  << "direction";
        QTest::newRow("street on two lines") << with("street", "Calle Mayor\n1") << "seller.street"
                                             << "one line";
        QTest::newRow("street over 120") << with("street", std::string(121, 'C')) << "seller.street"
                                         << "at most 120";
        QTest::newRow("province over 50") << with("province", std::string(51, 'P')) << "seller.province"
                                          << "at most 50";
        QTest::newRow("foreign postal code") << with("postal_code", "75001") << "seller.postal_code"
                                             << "Spanish";
        QTest::newRow("postal code of four digits") << with("postal_code", "2801") << "seller.postal_code"
                                                    << "Spanish";
        QTest::newRow("phone over 20") << with("phone", std::string(21, '9')) << "seller.phone"
                                       << "at most 20";
        QTest::newRow("not an e-mail") << with("email", "facturas") << "seller.email"
                                       << "e-mail";
        QTest::newRow("seller not an object") << json{{"seller", "Taller SL"}} << "seller"
                                              << "object";
        QTest::newRow("another limit") << json{{"simplified_invoice_limit", 1000}} << "simplified_invoice_limit"
                                       << "400 or 3000";
        QTest::newRow("nothing to change") << json::object() << "seller"
                                           << "must hold";
    }
    void badSellersAreRefused() {
        QFETCH(json, change);
        QFETCH(QString, field);
        QFETCH(QString, says);
        const auto workshop = ShopBuilder(m_client).workshop("Taller", {{"seller", nullptr}});
        const auto reply = m_client.patch("/api/v1/workshops/" + workshop, change);
        QCOMPARE(reply.status, 422);
        const auto message = QString::fromStdString(reply.message());
        QVERIFY2(message.contains(field) && message.contains(says), qPrintable(message));
        const auto stored = m_client.get("/api/v1/workshops").body[0];
        QCOMPARE(stored["seller"]["legal_name"], json(nullptr));
        QCOMPARE(stored["simplified_invoice_limit"], json(400));
        // The same identity is refused on creation, and no workshop is made.
        if (change.contains("seller")) {
            auto body = change;
            body.update({{"name", "Otro"}, {"currency", "EUR"}, {"vat", 21}});
            QCOMPARE(m_client.post("/api/v1/workshops", body).status, 422);
            QCOMPARE(m_client.get("/api/v1/workshops").body.size(), std::size_t{1});
        }
    }

    void aWorkshopWithoutSellerSellsButIssuesNoInvoice() {
        const ShopBuilder shop(m_client);
        const auto workshop = shop.workshop("Taller", {{"seller", nullptr}});
        const auto inventory = shop.inventory(workshop);
        const auto bolt = shop.item(inventory, "100", 5);
        const auto slip = shop.saleId(workshop, ShopBuilder::line(bolt, 1), "PENDING");
        QCOMPARE(m_client.postEmpty("/api/v1/invoices/" + slip).status, 201);

        const auto refused = m_client.patch("/api/v1/invoices/" + slip, {{"status", "FINAL"}});
        QCOMPARE(refused.status, 422);
        QVERIFY2(refused.message().find("missing: legal_name, tax_id, street, postal_code, town, province") !=
                     std::string::npos,
                 refused.message().c_str());
        const auto paid = shop.sale(workshop, ShopBuilder::line(bolt, 1));
        QCOMPARE(paid.status, 422);
        QCOMPARE(m_client.get("/api/v1/sales?workshop_id=" + workshop).body["data"].size(), std::size_t{1});
        QCOMPARE(shop.storedItem(inventory, "100")["quantity"], json(5));

        m_client.patch("/api/v1/workshops/" + workshop, {{"seller", ShopBuilder::seller("Taller")}});
        QCOMPARE(m_client.patch("/api/v1/invoices/" + slip, {{"status", "FINAL"}}).status, 200);
        QCOMPARE(shop.sale(workshop, ShopBuilder::line(bolt, 1)).status, 201);
    }

    void summaryOfANewWorkshopIsZero() {
        const auto workshop = ShopBuilder(m_client).workshop();
        const auto summary = m_client.get("/api/v1/workshops/" + workshop + "/summary");
        QCOMPARE(summary.status, 200);
        QCOMPARE(summary.body, json({{"todaySalesTotal", 0},
                                     {"todayTransactions", 0},
                                     {"lowStockCount", 0},
                                     {"todayReturnsTotal", 0},
                                     {"todayReturns", 0}}));
    }

    void lowStockCountsItemsAtOrBelowTheThreshold() {
        const ShopBuilder shop(m_client);
        const auto workshop = shop.workshop("Taller", {{"low_stock_threshold", 3}});
        const auto first = shop.inventory(workshop, "A");
        const auto second = shop.inventory(workshop, "B");
        shop.item(first, "1", 0);
        shop.item(first, "2", 3);
        shop.item(first, "3", 4);
        shop.item(second, "4", 1);
        const auto summary = m_client.get("/api/v1/workshops/" + workshop + "/summary");
        QCOMPARE(summary.body["lowStockCount"].get<int>(), 3);
    }

    void itemsOfAllInventoriesArePagedAndFoundByUpc() {
        const ShopBuilder shop(m_client);
        const auto workshop = shop.workshop();
        const auto first = shop.inventory(workshop, "A");
        const auto second = shop.inventory(workshop, "B");
        json batch = json::array();
        for (int i = 0; i < 15; ++i) {
            batch.push_back(ShopBuilder::newItem("A" + std::to_string(i), "Tornillo", 5, 1.5));
        }
        shop.items(first, batch);
        m_server->clock().advanceSeconds(1);
        batch.clear();
        for (int i = 0; i < 10; ++i) {
            batch.push_back(ShopBuilder::newItem("B" + std::to_string(i), "Tuerca", 5, 2));
        }
        shop.items(second, batch);

        const auto page2 = m_client.get("/api/v1/workshops/" + workshop + "/items?page=2");
        QCOMPARE(page2.status, 200);
        QCOMPARE(page2.body["data"].size(), std::size_t{5});
        QCOMPARE(page2.body["pagination"],
                 json({{"totalPages", 2}, {"currentPage", 2}, {"nextPage", nullptr}, {"prevPage", 1}}));

        const auto found = m_client.get("/api/v1/workshops/" + workshop + "/items?upc=B3");
        QCOMPARE(found.status, 200);
        QCOMPARE(found.body["upc"], json("B3"));
        QCOMPARE(found.body["inventory_id"], json(second));
        QCOMPARE(found.body["price_sell"], json(2));
        QCOMPARE(m_client.get("/api/v1/workshops/" + workshop + "/items?upc=404").status, 404);
    }

    void pageMustBeAPositiveInteger_data() {
        QTest::addColumn<QString>("page");
        for (const char* page : {"0", "-1", "abc", "1.5", "", "+2"}) {
            QTest::newRow(page) << page;
        }
    }
    void pageMustBeAPositiveInteger() {
        QFETCH(QString, page);
        const auto workshop = ShopBuilder(m_client).workshop();
        const auto reply = m_client.get("/api/v1/workshops/" + workshop + "/items?page=" + page.toStdString());
        QCOMPARE(reply.status, 400);
        QVERIFY(!reply.message().empty());
    }

    void anEmptyListingHasOnePage() {
        const auto workshop = ShopBuilder(m_client).workshop();
        const auto first = m_client.get("/api/v1/workshops/" + workshop + "/items");
        QCOMPARE(first.body,
                 json({{"data", json::array()},
                       {"pagination",
                        {{"totalPages", 1}, {"currentPage", 1}, {"nextPage", nullptr}, {"prevPage", nullptr}}}}));
        const auto past = m_client.get("/api/v1/workshops/" + workshop + "/items?page=4");
        QCOMPARE(past.status, 200);
        QCOMPARE(past.body["data"], json::array());
        QCOMPARE(past.body["pagination"],
                 json({{"totalPages", 1}, {"currentPage", 4}, {"nextPage", nullptr}, {"prevPage", 3}}));
    }
};

QTEST_GUILESS_MAIN(WorkshopsTest)
#include "test_workshops.moc"
