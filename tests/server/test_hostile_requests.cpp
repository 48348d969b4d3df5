// Requests sent to wear the server down: bodies nested past any use, bodies past the limit however they are framed,
// heads that never end or never stop, and ranges that multiply an answer. Each is refused with its 4xx, and the
// server then still answers and holds what it held.
#include "http/server_config.h"
#include "server/raw_http_client.h"
#include "server/shop_builder.h"
#include "server/test_server.h"

#include <QtTest>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

using nlohmann::json;
using namespace std::chrono_literals;

class HostileRequestsTest final : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestServer> m_server;
    ApiTestClient m_client{0};
    std::string m_workshop;
    std::string m_inventory;
    std::string m_bolt; // 10 in stock

    json sale() const {
        return {{"client_id", nullptr}, {"workshop_id", m_workshop},
                {"status", "PAID"},     {"payment_method", "CASH"},
                {"notes", nullptr},     {"sale_items", json::array({ShopBuilder::line(m_bolt, 1)})}};
    }
    // A request to sign in that no one can pass, as an attacker without a token would send it.
    static std::string loginHead(const std::string& framing) {
        return "POST /api/v1/auth/login HTTP/1.1\r\nHost: localhost\r\nContent-Type: application/json\r\n" + framing +
               "\r\n";
    }
    static std::string chunk(const std::string& data) {
        std::ostringstream size;
        size << std::hex << data.size();
        return size.str() + "\r\n" + data + "\r\n";
    }
    int sendRaw(const std::string& request) const {
        RawHttpClient raw(m_server->port());
        raw.send(request);
        return RawHttpClient::statusOf(raw.receive());
    }
    void expectServingAndUnchanged() const {
        QCOMPARE(m_client.get("/api/v1/health").status, 200);
        QCOMPARE(ShopBuilder(m_client).storedItem(m_inventory, "100")["quantity"], json(10));
        QCOMPARE(m_server->queryInteger("SELECT COUNT(*) FROM sales"), qint64{0});
    }

private slots:
    void init() {
        m_server = TestServer::configured([](ServerConfig& config) {
            config.threads = 4;
            config.pdfRenderSlots = 1;
            config.pdfRenderWait = 0ms;
            config.limits.headTimeout = 300ms;
            config.limits.requestTimeout = 600ms;
            config.allowedHosts = {"till.local"};
        });
        m_client = m_server->signedIn("owner@workshop.test");
        const ShopBuilder shop(m_client);
        m_workshop = shop.workshop();
        m_inventory = shop.inventory(m_workshop);
        m_bolt = shop.item(m_inventory, "100", 10);
    }
    void cleanup() { m_server.reset(); }

    // A page in a browser on the till may send simple requests to the server, or reach it under a name of its own
    // that it pointed at 127.0.0.1: neither is served.
    void aBrowserPageCannotDriveTheApi() {
        // A refresh token no one holds: answered 401 when the request is served, without counting a failed sign-in.
        const std::string body = R"({"refreshToken": "made-up"})";
        const auto refresh = [&](const std::string& host, const std::string& type) {
            return "POST /api/v1/auth/refresh HTTP/1.1\r\nHost: " + host + "\r\n" + type +
                   "Connection: close\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
        };
        const std::string json = "Content-Type: application/json; charset=utf-8\r\n";
        const auto port = std::to_string(m_server->port());
        const struct {
            std::string request;
            int status;
        } cases[] = {
            {refresh("localhost", "Content-Type: text/plain\r\n"), 415},
            {refresh("localhost", "Content-Type: application/x-www-form-urlencoded\r\n"), 415},
            {refresh("localhost", ""), 415},
            {refresh("rebound.example", json), 421},
            {refresh("rebound.example:" + port, json), 421},
            {refresh("127.0.0.1.rebound.example", json), 421},
            {refresh("evil.till.local", json), 421},
            {refresh("localhost:" + port, json), 401},
            {refresh("LocalHost.", json), 401},
            {refresh("127.0.0.1:" + port, json), 401},
            {refresh("[::1]:" + port, json), 401},
            {refresh("192.168.1.20", json), 401},
            {refresh("till.local:" + port, json), 401},
        };
        for (const auto& [request, status] : cases) {
            QVERIFY2(sendRaw(request) == status, request.c_str());
        }
        const auto signIn =
            m_client.post("/api/v1/auth/login", {{"email", "owner@workshop.test"},
                                                 {"password", TestServer::passwordOf("owner@workshop.test")}});
        QCOMPARE(signIn.status, 200);
        QCOMPARE(signIn.headers.find("Cache-Control")->second, std::string("no-store"));
        expectServingAndUnchanged();
    }

    void bodiesNestedPastAnyUseAreRefused() {
        auto body = sale().dump();
        body.insert(body.size() - 1, ",\"extra\":" + std::string(200'000, '['));
        for (const httplib::Headers& headers : {httplib::Headers{}, httplib::Headers{{"Idempotency-Key", "k"}}}) {
            const auto reply = m_client.send("POST", "/api/v1/sales", body, headers);
            QCOMPARE(reply.status, 400);
            QVERIFY2(reply.message().find("nested") != std::string::npos, reply.raw.c_str());
        }
        expectServingAndUnchanged();
    }

    void bodiesPastTheLimitAreRefusedHoweverTheyArrive() {
        // Announced too large: refused before a byte of the body is read.
        QCOMPARE(sendRaw(loginHead("Content-Length: 2097152\r\n")), 413);

        // Chunked, without end: refused once the limit is passed, not read whole.
        RawHttpClient chunked(m_server->port());
        chunked.send(loginHead("Transfer-Encoding: chunked\r\n"));
        const auto piece = chunk(std::string(64 * 1024, ' '));
        for (int sent = 0; sent < 512 && chunked.send(piece); ++sent) {
        }
        QCOMPARE(RawHttpClient::statusOf(chunked.receive()), 413);

        // Framed two ways, or in a way that is not understood.
        QCOMPARE(sendRaw(loginHead("Content-Length: 2\r\nTransfer-Encoding: chunked\r\n") + "{}"), 400);
        QCOMPARE(sendRaw(loginHead("Transfer-Encoding: gzip\r\n")), 501);
        QCOMPARE(sendRaw(loginHead("Content-Length: 2\r\nContent-Encoding: gzip\r\n") + "{}"), 415);

        // A chunked body within the limit is read as any other.
        const std::string login = R"({"email": "owner@workshop.test", "password": "wrong"})";
        QCOMPARE(sendRaw(loginHead("Transfer-Encoding: chunked\r\n") + chunk(login) + "0\r\n\r\n"), 401);
        expectServingAndUnchanged();
    }

    void slowClientsHoldNoRequestThread() {
        // More clients than request threads, each sending a head that does not end.
        std::vector<std::unique_ptr<RawHttpClient>> slow;
        for (int i = 0; i < 6; ++i) {
            slow.push_back(std::make_unique<RawHttpClient>(m_server->port()));
            slow.back()->send("GET /api/v1/health HTTP/1.1\r\nHost: localhost\r\nX-Slow: ");
        }
        expectServingAndUnchanged();
        // Each is told its head took too long, and closed.
        for (const auto& client : slow) {
            QCOMPARE(RawHttpClient::statusOf(client->receive()), 408);
        }
    }

    void headsPastTheLimitsAreRefused() {
        std::string manyFields;
        for (int i = 0; i < 200; ++i) {
            manyFields += "X-Field-" + std::to_string(i) + ": 1\r\n";
        }
        QCOMPARE(sendRaw("GET /api/v1/health HTTP/1.1\r\n" + manyFields + "\r\n"), 431);
        QCOMPARE(sendRaw("GET /api/v1/health HTTP/1.1\r\nX-Long: " + std::string(20'000, 'x') + "\r\n\r\n"), 431);
        expectServingAndUnchanged();
    }

    void whatARequestMayCarryIsBounded() {
        auto many = sale();
        for (int i = 1; i <= 500; ++i) {
            many["sale_items"].push_back(ShopBuilder::line(m_bolt, 1));
        }
        const auto lines = m_client.post("/api/v1/sales", many);
        QCOMPARE(lines.status, 422);
        QVERIFY2(lines.message().find("sale_items") != std::string::npos, lines.raw.c_str());

        const json base = {{"currency", "EUR"}, {"vat", 21}};
        for (const auto& name : {std::string(900'000, 'n'), std::string("Taller\0Norte", 12)}) {
            auto workshop = base;
            workshop["name"] = name;
            const auto reply = m_client.post("/api/v1/workshops", workshop);
            QCOMPARE(reply.status, 422);
            QVERIFY2(reply.message().find("'name'") != std::string::npos, reply.raw.c_str());
        }
        QCOMPARE(m_server->queryInteger("SELECT COUNT(*) FROM workshops"), qint64{1});
        expectServingAndUnchanged();
    }

    void busyRenderersAnswerComeBackAndUnchangedInvoicesAreKept() {
        const ShopBuilder shop(m_client);
        json items = json::array();
        for (int i = 0; i < 200; ++i) { // the most lines a sale may have
            items.push_back(ShopBuilder::newItem(std::to_string(1000 + i), "Pieza " + std::to_string(i), 5, 1));
        }
        json lines = json::array();
        for (const auto& item : shop.items(m_inventory, items)) {
            lines.push_back(ShopBuilder::line(item["id"].get<std::string>(), 1, 1));
        }
        std::vector<std::string> paths;
        for (int i = 0; i < 4; ++i) {
            paths.push_back("/api/v1/invoices/" + shop.saleId(m_workshop, lines, "PENDING") + "/pdf");
        }
        std::vector<ApiReply> replies(paths.size());
        std::vector<std::thread> fetches;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            fetches.emplace_back([&, i] { replies[i] = m_client.postEmpty(paths[i]); });
        }
        for (auto& fetch : fetches) {
            fetch.join();
        }
        int busy = 0;
        for (const auto& reply : replies) {
            QVERIFY2(reply.status == 200 || reply.status == 503, reply.raw.substr(0, 200).c_str());
            if (reply.status == 503) {
                ++busy;
                QCOMPARE(reply.headers.find("Retry-After")->second, std::string("5"));
            }
        }
        QVERIFY(busy > 0);

        // The same invoice again gives the same document; once it changed, the new one.
        const auto first = m_client.postEmpty(paths[0]);
        QCOMPARE(first.status, 200);
        QCOMPARE(m_client.postEmpty(paths[0]).raw, first.raw);
        const auto invoice = paths[0].substr(0, paths[0].size() - 4);
        QCOMPARE(m_client.patch(invoice, {{"status", "FINAL"}}).status, 200);
        const auto final = m_client.postEmpty(paths[0]);
        QCOMPARE(final.status, 200);
        QVERIFY(final.raw != first.raw);
    }

    void rangesAreNotAnswered() {
        std::string ranges = "bytes=0-0";
        for (int i = 1; i < 500; ++i) {
            ranges += "," + std::to_string(i) + "-" + std::to_string(i);
        }
        const auto whole = m_client.get("/api/v1/health");
        const auto ranged = m_client.send("GET", "/api/v1/health", {}, {{"Range", ranges}});
        QCOMPARE(ranged.status, 200);
        QCOMPARE(ranged.raw, whole.raw);

        const auto paid = ShopBuilder(m_client).saleId(m_workshop, ShopBuilder::line(m_bolt, 1));
        const auto pdf = "/api/v1/invoices/" + paid + "/pdf";
        const auto document = m_client.get(pdf);
        const auto part = m_client.send("GET", pdf, {}, {{"Range", "bytes=0-10,20-30"}});
        QCOMPARE(part.status, 200);
        QCOMPARE(part.raw.size(), document.raw.size());
    }
};

QTEST_MAIN(HostileRequestsTest)
#include "test_hostile_requests.moc"
