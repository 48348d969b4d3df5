// Who may see what: every business endpoint needs a valid access token, and one user's data answers another user
// exactly as if it did not exist, without being changed.
#include "server/shop_builder.h"
#include "server/test_server.h"

#include <QtTest>

using nlohmann::json;

namespace {

struct Call {
    std::string method;
    std::string path; // "{W}", "{I}", "{S}" stand for the owner's workshop, inventory and sale
    json body;
};

std::string fill(std::string path, const std::map<std::string, std::string>& ids) {
    for (const auto& [placeholder, id] : ids) {
        for (auto at = path.find(placeholder); at != std::string::npos; at = path.find(placeholder)) {
            path.replace(at, placeholder.size(), id);
        }
    }
    return path;
}

std::vector<Call> businessCalls() {
    const json sale = {{"client_id", nullptr}, {"workshop_id", "{W}"},
                       {"status", "PAID"},     {"payment_method", "CASH"},
                       {"notes", nullptr},     {"sale_items", {{{"item_id", "x"}, {"price", 1}, {"quantity", 1}}}}};
    return {
        {"PATCH", "/api/v1/workshops/{W}", {{"simplified_invoice_limit", 3000}}},
        {"GET", "/api/v1/workshops/{W}/summary", nullptr},
        {"GET", "/api/v1/workshops/{W}/items?page=1", nullptr},
        {"GET", "/api/v1/workshops/{W}/items?upc=100", nullptr},
        {"GET", "/api/v1/inventories?workshop_id={W}", nullptr},
        {"POST", "/api/v1/inventories", {{"name", "Mine now"}, {"workshop_id", "{W}"}}},
        {"GET", "/api/v1/inventories/{I}/items?page=1", nullptr},
        {"GET", "/api/v1/inventories/{I}/items?upc=100", nullptr},
        {"POST", "/api/v1/inventories/{I}/items", json::array({ShopBuilder::newItem("900", "Intruso", 1, 1)})},
        {"PATCH", "/api/v1/inventories/{I}/items", {{"updates", json::array()}, {"operation_type", "PURCHASE"}}},
        {"POST",
         "/api/v1/inventories/{I}/purchases",
         {{"items", json::array({ShopBuilder::newItem("900", "Intruso", 1, 1)})}}},
        {"POST", "/api/v1/inventories/{I}/review", {{"items", {{{"upc", "100"}, {"quantity", 0}}}}}},
        {"GET", "/api/v1/clients?workshop_id={W}&page=1", nullptr},
        {"POST", "/api/v1/clients", json::array({{{"name", "Intruso"}, {"workshop_id", "{W}"}}})},
        {"POST", "/api/v1/sales", sale},
        {"GET", "/api/v1/sales?workshop_id={W}&page=1", nullptr},
        {"GET", "/api/v1/sales/{S}", nullptr},
        {"PATCH", "/api/v1/sales/{S}", {{"notes", "changed"}}},
        {"POST", "/api/v1/invoices/{S}?invoiceType=STANDARD", nullptr},
        {"PATCH", "/api/v1/invoices/{S}", {{"status", "PRELIMINAR"}}},
        {"GET", "/api/v1/invoices/{S}/pdf", nullptr},
        {"POST", "/api/v1/invoices/{S}/pdf", nullptr},
    };
}

} // namespace

class AccessTest final : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestServer> m_server;

    static ApiReply call(const ApiTestClient& client, const Call& call, const std::map<std::string, std::string>& ids) {
        const auto body = call.body.is_null() ? std::string() : json::parse(fill(call.body.dump(), ids)).dump();
        return client.send(call.method, fill(call.path, ids), body);
    }

private slots:
    void init() { m_server = std::make_unique<TestServer>(); }
    void cleanup() { m_server.reset(); }

    void everyBusinessEndpointNeedsAToken() {
        const ApiTestClient anonymous = m_server->client();
        auto calls = businessCalls();
        calls.push_back({"GET", "/api/v1/workshops", nullptr});
        calls.push_back({"POST", "/api/v1/workshops", {{"name", "T"}, {"currency", "EUR"}, {"vat", 21}}});
        calls.push_back({"GET", "/api/v1/clients/catalogs/states", nullptr});
        calls.push_back({"GET", "/api/v1/clients/catalogs/payment-methods", nullptr});
        calls.push_back({"GET", "/api/v1/clients/catalogs/zip-lookup?postal_code=28001", nullptr});
        for (const auto& each : calls) {
            const auto reply = call(anonymous, each, {{"{W}", "w"}, {"{I}", "i"}, {"{S}", "s"}});
            QVERIFY2(reply.status == 401, (each.method + " " + each.path).c_str());
            QVERIFY(!reply.message().empty());
        }
    }

    void anotherUsersDataIsNotThere() {
        auto owner = m_server->signedIn("owner@workshop.test");
        const ShopBuilder shop(owner);
        const auto workshop = shop.workshop();
        const auto inventory = shop.inventory(workshop);
        const auto item = shop.item(inventory, "100", 10);
        owner.post("/api/v1/clients", json::array({{{"name", "Ana"}, {"workshop_id", workshop}}}));
        const auto sale = shop.saleId(workshop, ShopBuilder::line(item, 2), "PENDING");
        owner.postEmpty("/api/v1/invoices/" + sale + "?invoiceType=STANDARD");
        owner.patch("/api/v1/invoices/" + sale, {{"status", "FINAL"}});

        const auto stranger = m_server->signedIn("stranger@workshop.test");
        QCOMPARE(stranger.get("/api/v1/workshops").body, json::array());
        const std::map<std::string, std::string> theirs = {{"{W}", workshop}, {"{I}", inventory}, {"{S}", sale}};
        const std::map<std::string, std::string> nobodys = {{"{W}", "0f0e"}, {"{I}", "0f0e"}, {"{S}", "0f0e"}};
        for (const auto& each : businessCalls()) {
            const auto reply = call(stranger, each, theirs);
            const auto missing = call(stranger, each, nobodys);
            const auto what = each.method + " " + each.path + ": " + reply.raw;
            QVERIFY2(reply.status == 404, what.c_str());
            QVERIFY2(reply.raw == missing.raw, what.c_str());
        }

        QCOMPARE(shop.storedItem(inventory, "100")["quantity"], json(8));
        QCOMPARE(owner.get("/api/v1/workshops").body[0]["simplified_invoice_limit"], json(400));
        const auto details = owner.get("/api/v1/sales/" + sale).body;
        QCOMPARE(details["sale"]["notes"], json(nullptr));
        QCOMPARE(details["invoices"][0]["status"], json("FINAL"));
        QCOMPARE(owner.get("/api/v1/inventories?workshop_id=" + workshop).body.size(), std::size_t{1});
        QCOMPARE(owner.get("/api/v1/clients?workshop_id=" + workshop).body["data"].size(), std::size_t{1});
        QCOMPARE(owner.get("/api/v1/sales?workshop_id=" + workshop).body["data"].size(), std::size_t{1});
        QCOMPARE(owner.get("/api/v1/inventories/" + inventory + "/items").body["data"].size(), std::size_t{1});
    }
};

QTEST_GUILESS_MAIN(AccessTest)
#include "test_access.moc"
