// The search boxes' "q" on the item, client and sales lists: the whole list on the server, each word of the query
// the start of a word of the row, without regard to accents or case, paged as the lists are, and never past the
// owner's own workshop.
#include "server/shop_fixture.h"

#include <QtTest>

using nlohmann::json;

Q_DECLARE_METATYPE(nlohmann::json)

namespace {

json client(const std::string& workshopId, const std::string& name, const std::string& tin, const json& phone,
            const json& email) {
    return {{"name", name}, {"workshop_id", workshopId}, {"tin", tin}, {"phone", phone}, {"email", email}};
}

std::string encoded(const std::string& text) {
    return QUrl::toPercentEncoding(QString::fromStdString(text)).toStdString();
}

// The names of a page's rows, in order.
json namesOf(const ApiReply& reply, const std::string& key = "name") {
    json names = json::array();
    for (const auto& row : reply.body["data"]) {
        names.push_back(row[key]);
    }
    return names;
}

} // namespace

class SearchTest final : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ShopFixture> m_shop;
    ApiTestClient m_client{0};
    std::string m_workshop;

    std::string itemsOf(const std::string& inventory, const std::string& q) const {
        return "/api/v1/inventories/" + inventory + "/items?q=" + encoded(q);
    }
    std::string catalog(const std::string& q) const {
        return "/api/v1/workshops/" + m_workshop + "/items?q=" + encoded(q);
    }
    std::string clients(const std::string& q) const {
        return "/api/v1/clients?workshop_id=" + m_workshop + "&q=" + encoded(q);
    }
    std::string sales(const std::string& q) const {
        return "/api/v1/sales?workshop_id=" + m_workshop + "&q=" + encoded(q);
    }

    // One item at a time, each a second after the one before: lists are in the order items were made.
    void addItem(const std::string& inventory, const json& item) const {
        m_shop->server().clock().advanceSeconds(1);
        m_shop->shop().items(inventory, json::array({item}));
    }

private slots:
    void init() {
        m_shop = std::make_unique<ShopFixture>();
        m_client = m_shop->client();
        m_workshop = m_shop->workshop();
        for (const auto& item : {ShopBuilder::newItem("036000291452", "Bujía NGK BR6ES", 5, 4.5),
                                 ShopBuilder::newItem("NGK-BR7", "Bujía NGK de iridio", 2, 12),
                                 ShopBuilder::newItem("8412345678905", "Cámara 700x28", 7, 6),
                                 ShopBuilder::newItem("100", "CADENA Shimano", 3, 20)}) {
            addItem(m_shop->inventory(), item);
        }
    }
    void cleanup() { m_shop.reset(); }

    void itemsAreFoundByTheStartOfTheirWords_data() {
        QTest::addColumn<std::string>("q");
        QTest::addColumn<json>("names");
        const json bujias = {"Bujía NGK BR6ES", "Bujía NGK de iridio"};
        QTest::newRow("without the accent") << std::string("bujia") << bujias;
        QTest::newRow("other case and accent") << std::string("BUJÍA") << bujias;
        QTest::newRow("the start of a word") << std::string("buj") << bujias;
        QTest::newRow("a later word") << std::string("iridio") << json({"Bujía NGK de iridio"});
        QTest::newRow("every word, in any order") << std::string("ngk bujia br6") << json({"Bujía NGK BR6ES"});
        QTest::newRow("a word that no item has") << std::string("bujia cadena") << json::array();
        QTest::newRow("the middle of a word is no start") << std::string("ujia") << json::array();
        QTest::newRow("camara finds Cámara") << std::string("camara 700") << json({"Cámara 700x28"});
        QTest::newRow("the start of a code") << std::string("841234") << json({"Cámara 700x28"});
        QTest::newRow("a code with a dash") << std::string("ngk-br7") << json({"Bujía NGK de iridio"});
        QTest::newRow("a code in another form") << std::string("00036000291452") << json({"Bujía NGK BR6ES"});
        QTest::newRow("the shop's number") << std::string("100") << json({"CADENA Shimano"});
        QTest::newRow("capitals in the name") << std::string("cadena shi") << json({"CADENA Shimano"});
    }
    void itemsAreFoundByTheStartOfTheirWords() {
        QFETCH(std::string, q);
        QFETCH(json, names);
        for (const auto& path : {itemsOf(m_shop->inventory(), q), catalog(q)}) {
            const auto found = m_client.get(path);
            QCOMPARE(found.status, 200);
            QCOMPARE(namesOf(found), names);
        }
    }

    // A query of no words at all is no search.
    void aBlankQueryListsEverything() {
        QCOMPARE(m_client.get(catalog("")).body["data"].size(), std::size_t{4});
        QCOMPARE(m_client.get(catalog(" - ")).body["data"].size(), std::size_t{4});
    }

    void anInventorysSearchKeepsToItsItemsAndTheCatalogueTakesAll() {
        const auto shop = m_shop->shop();
        const auto other = shop.inventory(m_workshop, "Tienda");
        addItem(other, ShopBuilder::newItem("200", "Bujía de repuesto", 1, 3));
        QCOMPARE(namesOf(m_client.get(itemsOf(other, "bujia"))), json({"Bujía de repuesto"}));
        QCOMPARE(m_client.get(itemsOf(m_shop->inventory(), "bujia")).body["data"].size(), std::size_t{2});
        QCOMPARE(m_client.get(catalog("bujia")).body["data"].size(), std::size_t{3});
    }

    void foundItemsArePagedByTwenty() {
        for (int i = 0; i < 25; ++i) {
            addItem(m_shop->inventory(),
                    ShopBuilder::newItem("P" + std::to_string(i), "Pastilla de freno " + std::to_string(i), 1, 1));
        }
        const auto first = m_client.get(catalog("pastilla") + "&page=1");
        QCOMPARE(first.body["data"].size(), std::size_t{20});
        QCOMPARE(first.body["data"][0]["name"], json("Pastilla de freno 0"));
        QCOMPARE(first.body["pagination"],
                 json({{"totalPages", 2}, {"currentPage", 1}, {"nextPage", 2}, {"prevPage", nullptr}}));
        const auto second = m_client.get(catalog("pastilla") + "&page=2");
        QCOMPARE(second.body["data"].size(), std::size_t{5});
        QCOMPARE(second.body["data"][4]["name"], json("Pastilla de freno 24"));
        QCOMPARE(m_client.get(catalog("pastilla") + "&page=3").body["data"], json::array());
    }

    void clientsAreFoundByNameTaxIdPhoneAndEmail_data() {
        QTest::addColumn<std::string>("q");
        QTest::addColumn<json>("names");
        QTest::newRow("name without accents") << std::string("angel nunez") << json({"Ángel Núñez"});
        QTest::newRow("start of the tax id") << std::string("b8765") << json({"Ciclos Peña SL"});
        QTest::newRow("phone as written") << std::string("600 123") << json({"Ángel Núñez"});
        QTest::newRow("phone without its spaces") << std::string("600123456") << json({"Ángel Núñez"});
        QTest::newRow("e-mail") << std::string("pedidos@ciclospena") << json({"Ciclos Peña SL"});
        QTest::newRow("a word both have") << std::string("pena") << json({"Ciclos Peña SL", "Lucía Peña"});
        QTest::newRow("nobody") << std::string("zapata") << json::array();
    }
    void clientsAreFoundByNameTaxIdPhoneAndEmail() {
        QFETCH(std::string, q);
        QFETCH(json, names);
        QCOMPARE(
            m_client
                .post("/api/v1/clients",
                      json::array({client(m_workshop, "Ángel Núñez", "12345678Z", "600 123 456", nullptr),
                                   client(m_workshop, "Ciclos Peña SL", "B87654323", nullptr, "pedidos@ciclospena.es"),
                                   client(m_workshop, "Lucía Peña", "", "+34 911 000 000", nullptr)}))
                .status,
            201);
        const auto found = m_client.get(clients(q));
        QCOMPARE(found.status, 200);
        QCOMPARE(namesOf(found), names);
    }

    // By the client's name, with the other filters of the history, newest first.
    void salesAreFoundByTheirClientsName() {
        const auto stored = m_client.post("/api/v1/clients",
                                          json::array({client(m_workshop, "Ángel Núñez", "12345678Z", nullptr, nullptr),
                                                       client(m_workshop, "Lucía Peña", "", nullptr, nullptr)}));
        QCOMPARE(stored.status, 201);
        const auto shop = m_shop->shop();
        const auto item = shop.item(m_shop->inventory(), "300", 50);
        const auto sell = [&](const json& clientId, const std::string& status) {
            m_shop->server().clock().advanceSeconds(1);
            return shop.sale(m_workshop, ShopBuilder::line(item, 1), status, clientId).body["id"];
        };
        const auto first = sell(stored.body[0]["id"], "PENDING");
        sell(stored.body[1]["id"], "PENDING");
        sell(nullptr, "PENDING");
        const auto confirmed = sell(stored.body[0]["id"], "CONFIRMED");

        const auto found = m_client.get(sales("nunez"));
        QCOMPARE(found.status, 200);
        QCOMPARE(namesOf(found, "sale_id"), json({confirmed, first}));
        QCOMPARE(namesOf(m_client.get(sales("angel") + "&status=PENDING"), "sale_id"), json({first}));
        QCOMPARE(m_client.get(sales("lucia pena")).body["data"].size(), std::size_t{1});
        QCOMPARE(m_client.get(sales("nadie")).body["data"], json::array());
        QCOMPARE(m_client.get(sales("")).body["data"].size(), std::size_t{4});
    }

    // Another owner's workshop holds the same names: its rows are never found, and its lists answer 404 as before.
    void anotherOwnersDataIsNeverFound() {
        auto stranger = m_shop->server().signedIn("stranger@workshop.test");
        const ShopBuilder theirs(stranger);
        const auto workshop = theirs.workshop("Taller Ajeno");
        const auto inventory = theirs.inventory(workshop);
        theirs.items(inventory, json::array({ShopBuilder::newItem("036000291452", "Bujía ajena", 1, 1)}));
        QCOMPARE(
            stranger.post("/api/v1/clients", json::array({client(workshop, "Bujía Cliente", "", nullptr, nullptr)}))
                .status,
            201);

        QCOMPARE(namesOf(m_client.get(catalog("ajena"))), json::array());
        QCOMPARE(m_client.get(catalog("bujia")).body["data"].size(), std::size_t{2});
        QCOMPARE(m_client.get(clients("bujia")).body["data"], json::array());
        QCOMPARE(m_client.get("/api/v1/workshops/" + workshop + "/items?q=bujia").status, 404);
        QCOMPARE(m_client.get("/api/v1/inventories/" + inventory + "/items?q=bujia").status, 404);
        QCOMPARE(m_client.get("/api/v1/clients?workshop_id=" + workshop + "&q=bujia").status, 404);
        QCOMPARE(m_client.get("/api/v1/sales?workshop_id=" + workshop + "&q=bujia").status, 404);
    }

    void aQueryIsBounded() {
        QCOMPARE(m_client.get(catalog(std::string(201, 'a'))).status, 400);
        QCOMPARE(m_client.get(catalog("a b c d e f g h i")).status, 400);
        QCOMPARE(m_client.get(clients("a b c d e f g h")).status, 200);
    }
};

QTEST_GUILESS_MAIN(SearchTest)
#include "test_search.moc"
