// Workshops: creation, the list, today's summary and the items of all inventories of a workshop.
#include "server/shop_builder.h"
#include "server/test_server.h"

#include <QtTest>

using nlohmann::json;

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

    void summaryOfANewWorkshopIsZero() {
        const auto workshop = ShopBuilder(m_client).workshop();
        const auto summary = m_client.get("/api/v1/workshops/" + workshop + "/summary");
        QCOMPARE(summary.status, 200);
        QCOMPARE(summary.body, json({{"todaySalesTotal", 0}, {"todayTransactions", 0}, {"lowStockCount", 0}}));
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
