// Item codes read by GS1's rules: the rules themselves (check digits with GS1's worked examples, UPC-E, which codes
// are GTINs), and through the API one product found however its code is typed, wrong check digits refused wherever a
// code comes in, the shop's own codes kept as they are, and the items listed whose stored codes the rules found
// wanting.
#include "server/shop_fixture.h"
#include "store/gs1_code.h"

#include <QtTest>

using nlohmann::json;

// Lets nlohmann::json be a QTest data column, as the body column in
// aWrongCheckDigitIsRefusedWhereverACodeComesIn_data needs.
Q_DECLARE_METATYPE(nlohmann::json)

namespace {

// One counted line for an inventory review: a code and the quantity found.
json count(const std::string& upc, qint64 quantity) {
    return {{"upc", upc}, {"quantity", quantity}};
}

} // namespace

class ItemCodesTest final : public QObject {
    Q_OBJECT

private:
    // A new fixture per test, so items made in one test never clash with codes used in another.
    std::unique_ptr<ShopFixture> m_shop;
    ApiTestClient m_client{0};
    std::string m_inventory;

    // Codes are looked up both in the inventory and in the workshop's catalogue, and every lookup
    // test checks both paths.
    std::string itemsPath() const { return "/api/v1/inventories/" + m_inventory + "/items"; }
    std::string catalogPath() const { return "/api/v1/workshops/" + m_shop->workshop() + "/items"; }
    ApiReply lookUp(const std::string& path, const std::string& upc) const {
        return m_client.get(path + "?upc=" + upc);
    }

private slots:
    void init() {
        m_shop = std::make_unique<ShopFixture>();
        m_client = m_shop->client();
        m_inventory = m_shop->inventory();
    }
    void cleanup() { m_shop.reset(); }

    // The digits exclude the check digit. For "9638507", weighting from the right by 3,1,3,…: 7·3
    // + 0 + 5·3 + 8 + 3·3 + 6 + 9·3 = 86, and the next multiple of ten, 90, gives check 4.
    void checkDigits_data() {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<int>("check");
        QTest::newRow("GS1's GTIN-13 example") << "629104150021" << 3;
        QTest::newRow("GS1's SSCC example") << "37610425002123456" << 9;
        QTest::newRow("UPC-A") << "03600029145" << 2;
        QTest::newRow("EAN-13") << "400638133393" << 1;
        QTest::newRow("EAN-8") << "9638507" << 4;
        QTest::newRow("GTIN-14") << "1001234567890" << 2;
        QTest::newRow("all zeros") << "0000000" << 0;
    }
    void checkDigits() {
        QFETCH(QString, digits);
        QFETCH(int, check);
        QCOMPARE(Gs1Code::checkDigit(digits), check);
    }

    // The check digit is carried over as it is.
    void upcEExpandsToItsUpcA_data() {
        QTest::addColumn<QString>("upcE");
        QTest::addColumn<QString>("upcA");
        // Number system 0, middle 12345 ending in 0, check 9: manufacturer 12000 and item 00345
        // give 0 12000 00345 9.
        QTest::newRow("last digit 0: manufacturer ends in 000") << "01234509"
                                                                << "012000003459";
        QTest::newRow("last digit 1") << "04252614"
                                      << "042100005264";
        QTest::newRow("last digit 2") << "11234529"
                                      << "112200003459";
        QTest::newRow("last digit 3: manufacturer ends in 00") << "01234539"
                                                               << "012300000459";
        QTest::newRow("last digit 4: manufacturer ends in 0") << "01234549"
                                                              << "012340000059";
        QTest::newRow("last digit 5 to 9: item 5 to 9") << "01234579"
                                                        << "012345000079";
    }
    void upcEExpandsToItsUpcA() {
        QFETCH(QString, upcE);
        QFETCH(QString, upcA);
        QCOMPARE(Gs1Code::expandUpcE(upcE), upcA);
    }

    // A GTIN's key is the code left-padded with zeros to 14 digits. A wrong check digit gives an
    // empty key, and any other code is the shop's own and its key is the text unchanged.
    void codesAreReadByTheirForm_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("key");
        const int gtin = int(Gs1Code::Kind::Gtin);
        const int own = int(Gs1Code::Kind::Own);
        const int wrong = int(Gs1Code::Kind::WrongCheckDigit);
        QTest::newRow("UPC-A") << "036000291452" << gtin << "00036000291452";
        QTest::newRow("UPC-A with a leading zero") << "0036000291452" << gtin << "00036000291452";
        QTest::newRow("GTIN-14 of that UPC-A") << "00036000291452" << gtin << "00036000291452";
        QTest::newRow("EAN-13") << "4006381333931" << gtin << "04006381333931";
        QTest::newRow("GS1's example") << "6291041500213" << gtin << "06291041500213";
        QTest::newRow("GTIN-14") << "10012345678902" << gtin << "10012345678902";
        QTest::newRow("EAN-8") << "96385074" << gtin << "00000096385074";
        // As EAN-8, 0425261 needs check 0 (weights give 30), so the final 4 fails. As UPC-E it
        // expands to 04210000526, whose check is 4, so it is read as a GTIN.
        QTest::newRow("UPC-E: wrong as EAN-8, right as UPC-E") << "04252614" << gtin << "00042100005264";
        // When eight digits pass as EAN-8, that reading wins even though the code starts with 0.
        QTest::newRow("right as EAN-8 and starting with 0: EAN-8") << "04252610" << gtin << "00000004252610";
        QTest::newRow("EAN-13, last digit miskeyed") << "4006381333932" << wrong << "";
        QTest::newRow("UPC-A, two digits swapped") << "036000921452" << wrong << "";
        QTest::newRow("GTIN-14, wrong") << "10012345678903" << wrong << "";
        // EAN-8 would need 0 and UPC-E would need 4, so 5 fits neither.
        QTest::newRow("8 digits, wrong as EAN-8 and UPC-E") << "04252615" << wrong << "";
        QTest::newRow("8 digits, wrong as EAN-8, no UPC-E number system") << "96385075" << wrong << "";
        // Lengths other than 8, 12, 13 and 14 are own codes even when all digits, and so is any
        // code holding a letter, a space or non-ASCII digits.
        QTest::newRow("the shop's short number") << "100" << own << "100";
        QTest::newRow("6 digits: not taken for a UPC-E") << "425261" << own << "425261";
        QTest::newRow("7 digits") << "0425261" << own << "0425261";
        QTest::newRow("9 digits") << "123456789" << own << "123456789";
        QTest::newRow("15 digits") << "123456789012345" << own << "123456789012345";
        QTest::newRow("letters") << "NGK-BR6ES" << own << "NGK-BR6ES";
        QTest::newRow("digits with a letter") << "400638133393X" << own << "400638133393X";
        QTest::newRow("digits with a space") << "4006381 333931" << own << "4006381 333931";
        QTest::newRow("other digits than ASCII")
            << QStringLiteral("٤٠٠٦٣٨١٣٣٣٩٣١") << own << QStringLiteral("٤٠٠٦٣٨١٣٣٣٩٣١");
    }
    void codesAreReadByTheirForm() {
        QFETCH(QString, code);
        QFETCH(int, kind);
        QFETCH(QString, key);
        const auto reading = Gs1Code::read(code);
        QCOMPARE(int(reading.kind), kind);
        QCOMPARE(reading.key, key);
    }

    void everyFormOfACodeFindsTheSameItem_data() {
        QTest::addColumn<std::string>("stored");
        QTest::addColumn<std::string>("looked");
        QTest::newRow("UPC-A, looked up as EAN-13") << std::string("036000291452") << std::string("0036000291452");
        QTest::newRow("UPC-A, looked up as GTIN-14") << std::string("036000291452") << std::string("00036000291452");
        QTest::newRow("GTIN-14, looked up as UPC-A") << std::string("00036000291452") << std::string("036000291452");
        QTest::newRow("EAN-8, looked up as GTIN-14") << std::string("96385074") << std::string("00000096385074");
        QTest::newRow("UPC-A, looked up as UPC-E") << std::string("042100005264") << std::string("04252614");
        QTest::newRow("UPC-E, looked up as UPC-A") << std::string("04252614") << std::string("042100005264");
    }
    // The item keeps its code as it was typed.
    void everyFormOfACodeFindsTheSameItem() {
        QFETCH(std::string, stored);
        QFETCH(std::string, looked);
        // The item is stored under the `stored` text with 3 in stock.
        const auto id = m_shop->shop().item(m_inventory, stored, 3);
        for (const auto& path : {itemsPath(), catalogPath()}) {
            const auto found = lookUp(path, looked);
            QCOMPARE(found.status, 200);
            QCOMPARE(found.body["id"], json(id));
            // The reply shows the code as stored, not the form used in the lookup.
            QCOMPARE(found.body["upc"], json(stored));
        }
        // A new item under another form of the same code gets 409, since both read to the same
        // GTIN key.
        const auto again = m_client.post(itemsPath(), json::array({ShopBuilder::newItem(looked, "Copia", 1, 1)}));
        QCOMPARE(again.status, 409);
    }

    // A booking and a count by another form of a stored code move that item; a batch holding two forms adds them.
    void bookingsAndCountsFindTheItemInAnyForm() {
        // Starts at 5 in stock.
        const auto id = m_shop->shop().item(m_inventory, "036000291452", 5);
        const auto booked =
            m_client.post("/api/v1/inventories/" + m_inventory + "/purchases",
                          {{"items", json::array({ShopBuilder::newItem("0036000291452", "X", 2, 1),
                                                  ShopBuilder::newItem("00036000291452", "Y", 1, 1)})}});
        QCOMPARE(booked.status, 200);
        QCOMPARE(booked.body.size(), std::size_t{1});
        QCOMPARE(booked.body[0]["id"], json(id));
        QCOMPARE(booked.body[0]["quantity"], json(8));
        QCOMPARE(booked.body[0]["upc"], json("036000291452"));

        // The two counted lines are other forms of one code, so their counts add up to 4 + 2 = 6,
        // and that replaces the 8 in stock.
        const auto counted =
            m_client.post("/api/v1/inventories/" + m_inventory + "/review",
                          {{"items", json::array({count("00036000291452", 4), count("036000291452", 2)})}});
        QCOMPARE(counted.status, 200);
        QCOMPARE(counted.body.size(), std::size_t{1});
        QCOMPARE(counted.body[0]["id"], json(id));
        QCOMPARE(counted.body[0]["quantity"], json(6));
        // Neither the booking nor the count created a second item.
        QCOMPARE(m_client.get(itemsPath()).body["data"].size(), std::size_t{1});
    }

    // The bad code differs from the good one only in its last digit, and the good one's check is 1
    // as checkDigits shows. Each batch puts the bad code second, so the message must name
    // items[1].upc; a lookup gets 400 and names the 'upc' parameter.
    void aWrongCheckDigitIsRefusedWhereverACodeComesIn_data() {
        QTest::addColumn<std::string>("method");
        QTest::addColumn<std::string>("path");
        QTest::addColumn<json>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<std::string>("field");
        const auto good = ShopBuilder::newItem("4006381333931", "Bien", 1, 1);
        const auto bad = ShopBuilder::newItem("4006381333932", "Mal", 1, 1);
        QTest::newRow("new items") << std::string("POST") << std::string("items") << json::array({good, bad}) << 422
                                   << std::string("items[1].upc");
        QTest::newRow("booking") << std::string("POST") << std::string("purchases")
                                 << json({{"items", json::array({good, bad})}}) << 422 << std::string("items[1].upc");
        QTest::newRow("count") << std::string("POST") << std::string("review")
                               << json({{"items", json::array({count("4006381333931", 1), count("4006381333932", 1)})}})
                               << 422 << std::string("items[1].upc");
        QTest::newRow("lookup") << std::string("GET") << std::string("items?upc=4006381333932") << json() << 400
                                << std::string("'upc'");
    }
    // Nothing is stored, and the message says what is wrong with which code.
    void aWrongCheckDigitIsRefusedWhereverACodeComesIn() {
        QFETCH(std::string, method);
        QFETCH(std::string, path);
        QFETCH(json, body);
        QFETCH(int, status);
        QFETCH(std::string, field);
        const auto url = "/api/v1/inventories/" + m_inventory + "/" + path;
        // A GET ignores the body column, which is empty for the lookup row.
        const auto reply = method == "GET" ? m_client.get(url) : m_client.post(url, body);
        QCOMPARE(reply.status, status);
        const auto message = reply.message();
        // The message must name the field, the code, its form (EAN-13) and the check digit.
        QVERIFY2(message.find(field) != std::string::npos && message.find("4006381333932") != std::string::npos &&
                     message.find("EAN-13") != std::string::npos && message.find("check digit") != std::string::npos,
                 message.c_str());
        // The good code from the same batch was not stored either, so one bad line refuses the
        // whole batch.
        QCOMPARE(lookUp(itemsPath(), "4006381333931").status, 404);
        // The catalogue lookup refuses the bad code with 400 just like the inventory lookup.
        QCOMPARE(lookUp(catalogPath(), "4006381333932").status, 400);
    }

    // Letters, other lengths and case are the shop's own: kept and matched exactly as typed, as before.
    void theShopsOwnCodesStayAsTyped() {
        // The four codes differ only in case or by a leading zero, and each still makes its own
        // item.
        const auto shop = m_shop->shop();
        const auto upper = shop.item(m_inventory, "NGK-BR6ES", 1);
        const auto lower = shop.item(m_inventory, "ngk-br6es", 1);
        const auto six = shop.item(m_inventory, "425261", 1);
        const auto seven = shop.item(m_inventory, "0425261", 1);
        for (const auto& [code, id] : std::vector<std::pair<std::string, std::string>>{
                 {"NGK-BR6ES", upper}, {"ngk-br6es", lower}, {"425261", six}, {"0425261", seven}}) {
            const auto found = lookUp(itemsPath(), code);
            QCOMPARE(found.status, 200);
            QCOMPARE(found.body["id"], json(id));
            QCOMPARE(found.body["upc"], json(code));
        }
        // A zero-padded form of the 7-digit own code finds nothing, because own codes match only
        // exactly as typed.
        QCOMPARE(lookUp(itemsPath(), "00425261").status, 404);
    }

    // Items whose stored codes clashed or were wrong when the rules first read them, as the start of the server
    // records them (the schema migration's own test covers how it finds them).
    void itemsWithCodesToSortOutAreListedToTheirOwnerOnly() {
        const auto shop = m_shop->shop();
        const auto kept = shop.item(m_inventory, "036000291452", 1);
        const auto later = shop.item(m_inventory, "PENDING-CODE", 2);
        auto& server = m_shop->server();
        // The clash is made with raw SQL because the API refuses a second item under another form
        // of a stored code (409 above). The later item gets another form of the kept item's code
        // with code_key cleared, and an issue row points it at the kept item.
        server.execute(QStringLiteral("UPDATE items SET upc = '0036000291452', code_key = NULL WHERE id = ?"),
                       {QString::fromStdString(later)});
        server.execute(
            QStringLiteral("INSERT INTO item_code_issues (item_id, workshop_id, problem, same_code_as,"
                           " found_at) VALUES (?, ?, 'same_code', ?, 0)"),
            {QString::fromStdString(later), QString::fromStdString(m_shop->workshop()), QString::fromStdString(kept)});

        const auto path = "/api/v1/workshops/" + m_shop->workshop() + "/code-issues";
        const auto issues = m_client.get(path);
        QCOMPARE(issues.status, 200);
        QCOMPARE(issues.body.size(), std::size_t{1});
        QCOMPARE(issues.body[0]["problem"], json("same_code"));
        QCOMPARE(issues.body[0]["item"]["id"], json(later));
        QCOMPARE(issues.body[0]["item"]["quantity"], json(2));
        QCOMPARE(issues.body[0]["same_code_as"]["id"], json(kept));
        // A lookup by that form still finds the kept item, not the later one, whose code_key is
        // NULL.
        QCOMPARE(lookUp(itemsPath(), "0036000291452").body["id"], json(kept));

        // Another signed-in account gets 404 on this workshop's issue list.
        auto stranger = server.signedIn("stranger@workshop.test");
        QCOMPARE(stranger.get(path).status, 404);
    }
};

// Runs the tests without a GUI application, which is all these API and code tests need.
QTEST_GUILESS_MAIN(ItemCodesTest)
#include "test_item_codes.moc"
