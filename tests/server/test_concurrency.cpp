// Real concurrent requests: tills selling the last unit at once (online, and offline where every sale is recorded),
// invoice numbers under concurrent finalisation, one status change sent several times at once, processes that start
// together on one database, and two server processes of one deployment sharing sessions, sign-in limits and
// idempotency records through the database (also after those records were purged). Run on SQLite and on PostgreSQL.
#include "http/api_server.h"
#include "server/shop_builder.h"
#include "server/test_server.h"
#include "store/database.h"
#include "store/schema_migrations.h"

#include <QtTest>
#include <algorithm>
#include <functional>
#include <latch>
#include <thread>
#include <vector>

using nlohmann::json;

namespace {

// Runs every request on its own thread, all released at the same moment; gives the answers in order.
std::vector<ApiReply> atOnce(const std::vector<std::function<ApiReply()>>& requests) {
    std::vector<ApiReply> replies(requests.size());
    std::latch start(static_cast<std::ptrdiff_t>(requests.size()));
    std::vector<std::thread> threads;
    for (std::size_t index = 0; index < requests.size(); ++index) {
        threads.emplace_back([&, index] {
            start.arrive_and_wait();
            replies[index] = requests[index]();
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    return replies;
}

std::vector<qint64> sorted(std::vector<qint64> values) {
    std::sort(values.begin(), values.end());
    return values;
}

std::vector<qint64> oneTo(qint64 count) {
    std::vector<qint64> values;
    for (qint64 value = 1; value <= count; ++value) {
        values.push_back(value);
    }
    return values;
}

} // namespace

class ConcurrencyTest final : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestServer> m_server;
    ApiTestClient m_client{0};

    json sale(const std::string& id) const { return m_client.get("/api/v1/sales/" + id).body; }

private slots:
    void init() {
        m_server = std::make_unique<TestServer>();
        m_client = m_server->signedIn("owner@workshop.test");
    }
    void cleanup() { m_server.reset(); }

    void aStockCountIsNotUndoneByASaleCommittedMeanwhile() {
        const ShopBuilder shop(m_client);
        const auto workshop = shop.workshop();
        const auto inventory = shop.inventory(workshop);
        const auto item = shop.item(inventory, "100", 1000);
        const json count = {{"items", {{{"upc", "100"}, {"quantity", 500}}}}};
        std::vector<std::function<ApiReply()>> requests;
        for (int i = 0; i < 24; ++i) {
            if (i % 3 == 0) {
                requests.emplace_back(
                    [&] { return m_client.post("/api/v1/inventories/" + inventory + "/review", count); });
            } else {
                requests.emplace_back([&] { return shop.sale(workshop, ShopBuilder::line(item, 1)); });
            }
        }
        // Each count sets the stock to what was counted, whatever sales came before it; sales after it take from it.
        const auto replies = atOnce(requests);
        for (std::size_t i = 0; i < replies.size(); i += 3) {
            QCOMPARE(replies[i].status, 200);
            QCOMPARE(replies[i].body[0]["quantity"], json(500));
        }
        const auto movements = m_server->queryInteger("SELECT SUM(delta) FROM stock_movements WHERE item_id = ?",
                                                      {QString::fromStdString(item)});
        QCOMPARE(shop.storedItem(inventory, "100")["quantity"].get<qint64>(), movements);
    }

    void tillsBookingTheSameNewCodeAtOnceMakeOneItemWithEveryUnit() {
        const ShopBuilder shop(m_client);
        const auto inventory = shop.inventory(shop.workshop());
        const json booking = {{"items", json::array({ShopBuilder::newItem("NEW-1", "Filtro", 2, 12.5)})}};
        std::vector<std::function<ApiReply()>> requests(
            8, [&] { return m_client.post("/api/v1/inventories/" + inventory + "/purchases", booking); });
        for (const auto& reply : atOnce(requests)) {
            QVERIFY2(reply.status == 200, reply.raw.c_str());
        }
        QCOMPARE(m_server->queryInteger("SELECT COUNT(*) FROM items WHERE upc = 'NEW-1'"), qint64{1});
        QCOMPARE(shop.storedItem(inventory, "NEW-1")["quantity"].get<qint64>(), qint64{16});
    }

    void tillsSellingTheLastUnitAtOnceFinaliseOneSale() {
        const ShopBuilder shop(m_client);
        const auto workshop = shop.workshop();
        const auto inventory = shop.inventory(workshop);
        constexpr int kTills = 6;
        // Several rounds, each with a new last unit, so that the requests really overlap at least once.
        for (int round = 0; round < 4; ++round) {
            const auto upc = std::to_string(500 + round);
            const auto item = shop.item(inventory, upc, 1);
            std::vector<std::function<ApiReply()>> tills(
                kTills, [&] { return shop.sale(workshop, ShopBuilder::line(item, 1)); });
            const auto replies = atOnce(tills);
            const auto finalised = std::count_if(replies.begin(), replies.end(),
                                                 [](const ApiReply& reply) { return reply.status == 201; });
            QCOMPARE(finalised, 1);
            for (const auto& reply : replies) {
                QVERIFY2(reply.status == 201 || reply.status == 409, reply.raw.c_str());
            }
            QCOMPARE(shop.storedItem(inventory, upc)["quantity"], json(0));
        }
        // Refused sales leave nothing behind.
        const auto listed = m_client.get("/api/v1/sales?workshop_id=" + workshop + "&page=1");
        QCOMPARE(listed.body["data"].size(), std::size_t{4});
    }

    // Sales paid while the tills were offline are facts: all of them are recorded, taking the stock below zero, and
    // the ledger still explains the figure.
    void offlineTillsSellingTheLastUnitAtOnceRecordEverySale() {
        const ShopBuilder shop(m_client);
        const auto workshop = shop.workshop();
        const auto inventory = shop.inventory(workshop);
        const auto item = shop.item(inventory, "100", 1);
        const json body = {{"client_id", nullptr}, {"workshop_id", workshop},
                           {"status", "PAID"},     {"payment_method", "CASH"},
                           {"notes", nullptr},     {"sale_items", json::array({ShopBuilder::line(item, 1)})}};
        constexpr int kTills = 6;
        std::vector<std::function<ApiReply()>> tills;
        for (int till = 0; till < kTills; ++till) {
            tills.emplace_back([&, till] {
                return m_client.send("POST", "/api/v1/sales", body.dump(),
                                     {{"Tallyvane-Recorded-Offline", "1"},
                                      {"Idempotency-Key", "till-" + std::to_string(till) + "/sale-1"}});
            });
        }
        const auto replies = atOnce(tills);
        for (const auto& reply : replies) {
            QCOMPARE(reply.status, 201);
        }
        const auto marked = std::count_if(replies.begin(), replies.end(),
                                          [](const ApiReply& reply) { return reply.body["needs_review"] == true; });
        QCOMPARE(marked, kTills - 1); // the first one took the last unit, the others took stock that was not there
        QCOMPARE(shop.storedItem(inventory, "100")["quantity"], json(1 - kTills));
        QCOMPARE(m_server->queryInteger("SELECT SUM(delta) FROM stock_movements WHERE item_id = ?",
                                        {QString::fromStdString(item)}),
                 qint64{1 - kTills});
    }

    void invoiceNumbersStayConsecutiveUnderConcurrentFinalisation() {
        const ShopBuilder shop(m_client);
        const std::vector<std::string> workshops = {shop.workshop("Norte"), shop.workshop("Sur")};
        constexpr int kPerWorkshop = 10;
        std::vector<std::function<ApiReply()>> requests;
        std::vector<std::string> slips;
        for (const auto& workshop : workshops) {
            const auto item = shop.item(shop.inventory(workshop), "1", 1000);
            // Half are paid sales, finalised as they are recorded; half are slips whose invoices are made final.
            for (int index = 0; index < kPerWorkshop / 2; ++index) {
                requests.emplace_back(
                    [&shop, workshop, item] { return shop.sale(workshop, ShopBuilder::line(item, 1)); });
                const auto slip = shop.saleId(workshop, ShopBuilder::line(item, 1), "PENDING");
                QCOMPARE(m_client.postEmpty("/api/v1/invoices/" + slip + "?invoiceType=STANDARD").status, 201);
                slips.push_back(slip);
                requests.emplace_back([this, slip] {
                    return m_client.patch("/api/v1/invoices/" + slip, {{"status", "FINAL"}});
                });
            }
        }
        for (const auto& reply : atOnce(requests)) {
            QVERIFY2(reply.status == 200 || reply.status == 201, reply.raw.c_str());
        }
        for (const auto& workshop : workshops) {
            std::vector<qint64> numbers;
            const auto rows = m_client.get("/api/v1/sales?workshop_id=" + workshop + "&page=1").body["data"];
            for (const auto& row : rows) {
                const auto invoice = sale(row["sale_id"].get<std::string>())["invoices"][0];
                QCOMPARE(invoice["status"], json("FINAL"));
                numbers.push_back(invoice["number"].get<qint64>());
            }
            QCOMPARE(sorted(numbers), oneTo(kPerWorkshop));
        }
    }

    void aStatusChangeSentSeveralTimesAtOnceHappensOnce() {
        const ShopBuilder shop(m_client);
        const auto workshop = shop.workshop();
        const auto inventory = shop.inventory(workshop);
        const auto item = shop.item(inventory, "1", 100);
        std::string slip;
        const auto setStatusAtOnce = [&](const std::string& status) {
            std::vector<std::function<ApiReply()>> requests(6, [&] {
                return m_client.patch("/api/v1/invoices/" + slip, {{"status", status}});
            });
            for (const auto& reply : atOnce(requests)) {
                QVERIFY2(reply.status == 200, reply.raw.c_str());
            }
        };
        for (qint64 round = 1; round <= 3; ++round) {
            slip = shop.saleId(workshop, ShopBuilder::line(item, 10), "PENDING");
            QCOMPARE(m_client.postEmpty("/api/v1/invoices/" + slip + "?invoiceType=STANDARD").status, 201);
            setStatusAtOnce("FINAL");
            QCOMPARE(shop.storedItem(inventory, "1")["quantity"], json(100 - 10 * round));
            QCOMPARE(sale(slip)["invoices"][0]["number"], json(round)); // no number lost to a twin request
        }
        setStatusAtOnce("PRELIMINAR");
        QCOMPARE(shop.storedItem(inventory, "1")["quantity"], json(80));
    }

    void processesStartingTogetherMigrateTheSchemaOnce() {
        const TestDatabase fresh;
        constexpr int kProcesses = 6;
        std::vector<std::string> failures(kProcesses);
        std::latch start(kProcesses);
        std::vector<std::thread> processes;
        for (int index = 0; index < kProcesses; ++index) {
            processes.emplace_back([&, index] {
                start.arrive_and_wait();
                try {
                    Database database(fresh.url());
                    SchemaMigrations::apply(database, ManualClock::kStartMs);
                } catch (const std::exception& error) {
                    failures[static_cast<std::size_t>(index)] = error.what();
                }
            });
        }
        for (auto& process : processes) {
            process.join();
        }
        for (const auto& failure : failures) {
            QVERIFY2(failure.empty(), failure.c_str());
        }
        Database database(fresh.url());
        QCOMPARE(SchemaMigrations::currentVersion(database), SchemaMigrations::steps().back().version);
    }

    void processesOfOneDeploymentShareSessionsAndSignInLimits() {
        const auto second = TestServer::besides(*m_server);
        auto elsewhere = second->client();
        elsewhere.setToken(m_client.token());
        QCOMPARE(elsewhere.get("/api/v1/auth/me").status, 200);

        m_server->createUser("target@workshop.test", "right-password");
        const json wrong = {{"email", "target@workshop.test"}, {"password", "wrong"}};
        for (int attempt = 0; attempt < 5; ++attempt) {
            auto& server = attempt % 2 == 0 ? *m_server : *second;
            QCOMPARE(server.client().post("/api/v1/auth/login", wrong).status, 401);
        }
        QCOMPARE(m_server->client().post("/api/v1/auth/login", wrong).status, 429);
        QCOMPARE(second->client().post("/api/v1/auth/login", wrong).status, 429);
    }

    void processesOfOneDeploymentShareIdempotencyRecords() {
        const auto second = TestServer::besides(*m_server);
        auto elsewhere = second->client();
        elsewhere.setToken(m_client.token());
        const ShopBuilder shop(m_client);
        const auto workshop = shop.workshop();
        const auto inventory = shop.inventory(workshop);
        const auto item = shop.item(inventory, "1", 100);
        const json body = {{"client_id", nullptr}, {"workshop_id", workshop},
                           {"status", "PAID"},     {"payment_method", "CASH"},
                           {"notes", nullptr},     {"sale_items", json::array({ShopBuilder::line(item, 1)})}};
        const auto post = [&body](const ApiTestClient& client, const std::string& key) {
            return [&client, &body, key] {
                return client.send("POST", "/api/v1/sales", body.dump(), {{"Idempotency-Key", key}});
            };
        };

        const auto first = post(m_client, "retry-1")();
        QCOMPARE(first.status, 201);
        const auto repeated = post(elsewhere, "retry-1")();
        QCOMPARE(repeated.status, 201);
        QCOMPARE(repeated.body["id"], first.body["id"]);

        // The same key on both processes at once: one sale; the other answer repeats it or says it is still running.
        const auto replies = atOnce({post(m_client, "retry-2"), post(elsewhere, "retry-2")});
        for (const auto& reply : replies) {
            QVERIFY2(reply.status == 201 || reply.status == 409, reply.raw.c_str());
        }
        QVERIFY(replies[0].status == 201 || replies[1].status == 201);
        const auto listed = m_client.get("/api/v1/sales?workshop_id=" + workshop + "&page=1");
        QCOMPARE(listed.body["data"].size(), std::size_t{2});
        QCOMPARE(shop.storedItem(inventory, "1")["quantity"], json(98));

        // Repeated on both at once after the records of answers were purged: still that one sale.
        m_server->clock().advanceSeconds(31 * 24 * 3600);
        m_server->server().purgeExpired();
        m_client.login("owner@workshop.test", TestServer::passwordOf("owner@workshop.test"));
        elsewhere.setToken(m_client.token());
        const auto late = atOnce({post(m_client, "retry-2"), post(elsewhere, "retry-2")});
        for (const auto& reply : late) {
            QVERIFY2(reply.status == 201 || reply.status == 409, reply.raw.c_str());
            if (reply.status == 201) {
                QCOMPARE(reply.body["id"], replies[replies[0].status == 201 ? 0 : 1].body["id"]);
            }
        }
        QCOMPARE(m_server->queryInteger("SELECT COUNT(*) FROM sales"), qint64{2});
        QCOMPARE(shop.storedItem(inventory, "1")["quantity"], json(98));
    }
};

QTEST_MAIN(ConcurrencyTest)
#include "test_concurrency.moc"
