// Clients of a workshop and the catalogs of the client form.
#include "server/shop_builder.h"
#include "server/test_server.h"

#include <QtTest>

using nlohmann::json;

namespace {

json newClient(const std::string& workshopId, const std::string& name) {
    return {{"id", "temp-1741168800000"}, {"name", name},          {"workshop_id", workshopId},
            {"email", nullptr},           {"phone", "600123123"},  {"payment_method", "CARD"},
            {"tin", "B12345678"},         {"bin", nullptr},        {"street_line1", "Calle Mayor 1"},
            {"street_line2", nullptr},    {"city", "Madrid"},      {"state", "Madrid"},
            {"country_code", nullptr},    {"postal_code", "28013"}};
}

} // namespace

class ClientsTest final : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestServer> m_server;
    ApiTestClient m_client{0};
    std::string m_workshop;

    std::string clientsPage(int page) const {
        return "/api/v1/clients?workshop_id=" + m_workshop + "&page=" + std::to_string(page);
    }

private slots:
    void init() {
        m_server = std::make_unique<TestServer>();
        m_client = m_server->signedIn("owner@workshop.test");
        m_workshop = ShopBuilder(m_client).workshop();
    }
    void cleanup() { m_server.reset(); }

    void addedClientsGetServerIdsAndComeBackAsSent() {
        // Two clients made in the same millisecond carry the same temporary id.
        const auto created = m_client.post(
            "/api/v1/clients", json::array({newClient(m_workshop, "Beatriz"), newClient(m_workshop, "ana")}));
        QCOMPARE(created.status, 201);
        QCOMPARE(created.body.size(), std::size_t{2});
        // In the order sent: a till names a client of a batch it sent by their place in it.
        QCOMPARE(created.body[0]["name"], json("Beatriz"));
        QCOMPARE(created.body[1]["name"], json("ana"));
        QVERIFY(created.body[0]["id"] != created.body[1]["id"]);
        QVERIFY(created.body[0]["id"].get<std::string>().rfind("temp-", 0) != 0);

        const auto page = m_client.get(clientsPage(1));
        QCOMPARE(page.status, 200);
        QCOMPARE(page.body["data"].size(), std::size_t{2});
        auto stored = page.body["data"][1];
        QCOMPARE(stored["name"], json("Beatriz"));
        stored["id"] = "temp-1741168800000";
        QCOMPARE(stored, newClient(m_workshop, "Beatriz"));
        QCOMPARE(page.body["data"][0]["name"], json("ana")); // name order, without regard to case
        QCOMPARE(page.body["pagination"]["totalPages"], json(1));
    }

    void aMinimalClientReadsBackWithNulls() {
        QCOMPARE(
            m_client.post("/api/v1/clients", json::array({{{"name", "Solo"}, {"workshop_id", m_workshop}}})).status,
            201);
        const auto stored = m_client.get(clientsPage(1)).body["data"][0];
        QCOMPARE(stored["tin"], json(""));
        QCOMPARE(stored["email"], json(nullptr));
        QCOMPARE(stored["payment_method"], json(nullptr));
        QCOMPARE(stored.size(), std::size_t{14});
    }

    void aBatchWithOneBadClientAddsNone_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("status");
        QTest::newRow("no name") << "name"
                                 << "null" << 422;
        QTest::newRow("direction override in the name") << "name"
                                                        << R"("Ana \u202eZ")" << 422;
        QTest::newRow("zero-width joiner in the name") << "name"
                                                       << R"("An\u200da")" << 422;
        QTest::newRow("DEL in the name") << "name"
                                         << R"("Ana\u007f")" << 422;
        QTest::newRow("direction isolate in the street") << "street_line1"
                                                         << R"("Calle \u2066Mayor")" << 422;
        QTest::newRow("phone as number") << "phone"
                                         << "600123123" << 422;
        QTest::newRow("unknown payment method") << "payment_method"
                                                << R"("BITCOIN")" << 422;
        QTest::newRow("foreign workshop") << "workshop_id"
                                          << R"("someone-elses")" << 404;
    }
    void aBatchWithOneBadClientAddsNone() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(int, status);
        auto bad = newClient(m_workshop, "Malo");
        bad[field.toStdString()] = json::parse(value.toStdString());
        const auto reply = m_client.post("/api/v1/clients", json::array({newClient(m_workshop, "Bueno"), bad}));
        QCOMPARE(reply.status, status);
        if (status == 422) {
            QVERIFY2(reply.message().find("clients[1]." + field.toStdString()) != std::string::npos,
                     reply.message().c_str());
        }
        QCOMPARE(m_client.get(clientsPage(1)).body["data"].size(), std::size_t{0});
    }

    void clientsArePaged() {
        json batch = json::array();
        for (int i = 0; i < 21; ++i) {
            batch.push_back({{"name", "Cliente " + std::to_string(100 + i)}, {"workshop_id", m_workshop}});
        }
        m_client.post("/api/v1/clients", batch);
        const auto second = m_client.get(clientsPage(2));
        QCOMPARE(second.body["data"].size(), std::size_t{1});
        QCOMPARE(second.body["data"][0]["name"], json("Cliente 120"));
        QCOMPARE(second.body["pagination"],
                 json({{"totalPages", 2}, {"currentPage", 2}, {"nextPage", nullptr}, {"prevPage", 1}}));
        QCOMPARE(m_client.get("/api/v1/clients?workshop_id=" + m_workshop + "&page=0").status, 400);
        QCOMPARE(m_client.get("/api/v1/clients?page=1").status, 400);
    }

    void statesAreSpainsProvinces() {
        const auto states = m_client.get("/api/v1/clients/catalogs/states?workshop_id=" + m_workshop);
        QCOMPARE(states.status, 200);
        const auto& data = states.body["data"];
        QCOMPARE(data.size(), std::size_t{52});
        QCOMPARE(data[0], json({{"value", "A Coruña"}, {"label", "A Coruña"}}));
        const auto madrid =
            std::find_if(data.begin(), data.end(), [](const json& o) { return o["value"] == "Madrid"; });
        QVERIFY(madrid != data.end());
    }

    void paymentMethodsAreTheFiveCodes() {
        const auto methods = m_client.get("/api/v1/clients/catalogs/payment-methods?workshop_id=" + m_workshop);
        QCOMPARE(methods.status, 200);
        QCOMPARE(methods.body["data"], json::parse(R"([{"value": "CASH", "label": "Cash"},
            {"value": "CARD", "label": "Card"}, {"value": "CASH_RECEIPT", "label": "Cash receipt"},
            {"value": "BANK_TRANSFER", "label": "Bank transfer"}, {"value": "CHEQUE", "label": "Cheque"}])"));
    }

    void postalCodesGiveProvinceAndCommunity_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("region");
        QTest::newRow("Madrid") << "28013" << 200 << "Madrid"
                                << "Comunidad de Madrid";
        QTest::newRow("first province") << "01001" << 200 << "Araba/Álava"
                                        << "País Vasco";
        QTest::newRow("last province") << "52006" << 200 << "Melilla"
                                       << "Melilla";
        QTest::newRow("Tenerife") << "38001" << 200 << "Santa Cruz de Tenerife"
                                  << "Canarias";
        QTest::newRow("no province 53") << "53000" << 404 << ""
                                        << "";
        QTest::newRow("no province 00") << "00100" << 404 << ""
                                        << "";
        QTest::newRow("four digits") << "2801" << 404 << ""
                                     << "";
        QTest::newRow("letters") << "SW1A1" << 404 << ""
                                 << "";
    }
    void postalCodesGiveProvinceAndCommunity() {
        QFETCH(QString, code);
        QFETCH(int, status);
        QFETCH(QString, state);
        QFETCH(QString, region);
        const auto reply = m_client.get("/api/v1/clients/catalogs/zip-lookup?workshop_id=" + m_workshop +
                                        "&postal_code=" + code.toStdString());
        QCOMPARE(reply.status, status);
        if (status == 200) {
            QCOMPARE(reply.body["data"],
                     json({{"state", state.toStdString()}, {"region", region.toStdString()}, {"city", ""}}));
        } else {
            QVERIFY(!reply.message().empty());
        }
    }
};

QTEST_GUILESS_MAIN(ClientsTest)
#include "test_clients.moc"
