// The workshop service on the wire: requests, how answers are read, and what the user is told on failure.

#include "l10n/app_localizations_resolver.h"
#include "service_wire.h"
#include "services/api/workshop_service.h"

#include <QtTest>

using ServiceWire::run;

Q_DECLARE_METATYPE(FakeResponse)
Q_DECLARE_METATYPE(ItemLookup::Outcome)

namespace {

WorkshopService& service() {
    return WorkshopService::instance();
}

const char* const itemJson = R"({"id":"s1","inventory_id":"i1","upc":"42","name":"Tuerca","quantity":3,)"
                             R"("price_buy":1,"price_sell":2.5})";

const ServiceWire::Operations& operations() {
    static const ServiceWire::Operations table{
        {"getWorkshops",
         {"GET", "/workshops", "Error al obtener talleres: ", [] { return run(service().getWorkshops()).isEmpty(); }}},
        {"createWorkshop",
         {"POST", "/workshops",
          "Error al crear talleres: ", [] { return !run(service().createWorkshop("Taller", "EUR", 21)); }}},
        {"getWorkshopSummary",
         {"GET", "/workshops/w1/summary",
          "Error al obtener artículos: ", [] { return !run(service().getWorkshopSummary("w1")); }}},
        {"getItemsByWorkshop",
         {"GET", "/workshops/w1/items",
          "Error al obtener artículos: ", [] { return !run(service().getItemsByWorkshop("w1", 1)); }}},
        {"getItemByUPCInWorkshop",
         {"GET",
          "/workshops/w1/items",
          {},
          [] { return run(service().getItemByUPCInWorkshop("w1", "42")).isFailed(); }}},
    };
    return table;
}

} // namespace

class WorkshopServiceTest final : public QObject {
    Q_OBJECT

private slots:
    void workshopListIsReadBareOrUnderData() {
        BackendFixture fixture;
        const QByteArray list =
            R"([{"id":"w1","name":"Norte","currency":"EUR"},{"id":"w2","name":"Sur","currency":"USD"}])";
        fixture.backend().enqueue("GET", "/workshops", FakeResponse::json(200, list));
        fixture.backend().enqueue("GET", "/workshops", FakeResponse::json(200, R"({"data":)" + list + "}"));
        fixture.backend().enqueue("GET", "/workshops", FakeResponse::json(200, R"({"items":[]})"));

        const QList<Workshop> bare = run(service().getWorkshops());
        QCOMPARE(bare, (QList<Workshop>{{"w1", "Norte", "EUR"}, {"w2", "Sur", "USD"}}));
        QCOMPARE(run(service().getWorkshops()), bare);
        QCOMPARE(run(service().getWorkshops()), QList<Workshop>());
        QCOMPARE(fixture.messages().texts(), QStringList());
        const FakeRequest& request = fixture.backend().requests().at(0);
        QCOMPARE(request.method, QByteArray("GET"));
        QVERIFY(!request.hasQuery);
    }

    void oneUnreadableWorkshopFailsTheWholeList() {
        BackendFixture fixture;
        fixture.backend().on(
            "GET", "/workshops",
            FakeResponse::json(200, R"([{"id":"w1","name":"Norte","currency":"EUR"},{"id":"w2","name":"Sur"}])"));
        QCOMPARE(run(service().getWorkshops()), QList<Workshop>());
        QCOMPARE(fixture.messages().texts(),
                 QStringList{R"(Error al obtener talleres: Exception: "currency" is missing or null)"});
    }

    void createWorkshopSendsNameCurrencyAndFractionalVat() {
        BackendFixture fixture;
        fixture.backend().on(
            "POST", "/workshops",
            FakeResponse::json(201, R"({"id":"w9","name":"Taller Norte","currency":"EUR","vat":21.0})"));
        const auto created = run(service().createWorkshop("Taller Norte", "EUR", 21));
        QCOMPARE(created, (Workshop{"w9", "Taller Norte", "EUR"}));
        const FakeRequest& request = fixture.backend().requests().at(0);
        QCOMPARE(request.body, QByteArray(R"({"name":"Taller Norte","currency":"EUR","vat":21.0})"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
    }

    void summaryAndItemPagesAreReadFromTheirObjects() {
        BackendFixture fixture;
        fixture.backend().on("GET", "/workshops/w1/summary",
                             FakeResponse::json(200, R"({"todaySalesTotal":12.5,"todayTransactions":3})"));
        fixture.backend().on(
            "GET", "/workshops/w1/items",
            FakeResponse::json(200, QByteArray(R"({"data":[)") + itemJson +
                                        R"(],"pagination":{"totalPages":3,"currentPage":3,"prevPage":2}})"));

        QCOMPARE(run(service().getWorkshopSummary("w1")), (WorkshopSummary{JsonNumber::fractional(12.5), 3, 0}));
        const auto page = run(service().getItemsByWorkshop("w1", 3));
        QVERIFY(page);
        QCOMPARE(page->data.size(), 1);
        QCOMPARE(page->data[0].priceSell, JsonNumber::fractional(2.5));
        QCOMPARE(page->pagination, (PaginationInfo{3, 3, std::nullopt, 2}));
        QCOMPARE(fixture.backend().requests().at(1).query, QByteArray("page=3"));
        QVERIFY(run(service().getItemsByWorkshop("w1", 1, QStringLiteral(" bujía ngk "))));
        QCOMPARE(fixture.backend().requests().at(2).query, QByteArray("page=1&q=buj%C3%ADa+ngk"));
    }

    void objectReadersGiveNoneSilentlyForOtherBodies() {
        BackendFixture fixture;
        fixture.backend().on("POST", "/workshops", FakeResponse::json(201, "[]"));
        fixture.backend().on("GET", "/workshops/w1/summary", FakeResponse::raw(204, QByteArray(), QByteArray()));
        fixture.backend().on("GET", "/workshops/w1/items", FakeResponse::json(200, R"("none")"));
        QVERIFY(!run(service().createWorkshop("Taller", "EUR", 21)));
        QVERIFY(!run(service().getWorkshopSummary("w1")));
        QVERIFY(!run(service().getItemsByWorkshop("w1", 1)));
        QCOMPARE(fixture.messages().texts(), QStringList());
    }

    void upcLookupTellsAnUnknownCodeFromAFailure_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<ItemLookup::Outcome>("outcome");
        using Outcome = ItemLookup::Outcome;
        QTest::newRow("item") << FakeResponse::json(200, itemJson) << Outcome::found;
        QTest::newRow("404") << FakeResponse::json(404, R"({"message":"not found"})") << Outcome::notFound;
        QTest::newRow("empty object") << FakeResponse::json(200, "{}") << Outcome::notFound;
        QTest::newRow("null") << FakeResponse::json(200, "null") << Outcome::notFound;
        QTest::newRow("empty list") << FakeResponse::json(200, "[]") << Outcome::notFound;
        QTest::newRow("no connection") << FakeResponse::dropped() << Outcome::failed;
        QTest::newRow("server error") << FakeResponse::json(502, R"({"message":"bad gateway"})") << Outcome::failed;
        QTest::newRow("too many requests") << FakeResponse::json(429, R"({"message":"slow down"})") << Outcome::failed;
    }

    void upcLookupTellsAnUnknownCodeFromAFailure() {
        QFETCH(FakeResponse, answer);
        QFETCH(ItemLookup::Outcome, outcome);
        BackendFixture fixture;
        fixture.backend().on("GET", "/workshops/w%2F1/items", answer);
        const ItemLookup lookup = run(service().getItemByUPCInWorkshop("w/1", "84 12&3"));
        QCOMPARE(lookup.outcome, outcome);
        QCOMPARE(lookup.item.has_value(), outcome == ItemLookup::Outcome::found);
        if (lookup.item)
            QCOMPARE(lookup.item->id, QStringLiteral("s1"));
        QCOMPARE(fixture.backend().requests().at(0).query, QByteArray("upc=84+12%263"));
        QCOMPARE(fixture.messages().texts(), QStringList());
    }

    void codeIssuesAreReadAndNeverReported_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<int>("issues");
        const QByteArray both = QByteArray(R"([{"item":)") + itemJson + R"(,"problem":"same_code","same_code_as":)" +
                                itemJson + R"(},{"item":)" + itemJson +
                                R"(,"problem":"check_digit","same_code_as":null}])";
        QTest::newRow("both problems") << FakeResponse::json(200, both) << 2;
        QTest::newRow("an unknown problem empties the list")
            << FakeResponse::json(200, QByteArray(R"([{"item":)") + itemJson + R"(,"problem":"other"}])") << 0;
        QTest::newRow("server error") << FakeResponse::json(500, R"({"message":"caído"})") << 0;
        QTest::newRow("no connection") << FakeResponse::dropped() << 0;
    }

    void codeIssuesAreReadAndNeverReported() {
        QFETCH(FakeResponse, answer);
        QFETCH(int, issues);
        BackendFixture fixture;
        fixture.backend().on("GET", "/workshops/w1/code-issues", answer);
        const QList<ItemCodeIssue> read = run(service().getCodeIssues("w1"));
        QCOMPARE(read.size(), issues);
        if (issues == 2) {
            QCOMPARE(read.at(0).problem, ItemCodeIssue::Problem::sameCode);
            QCOMPARE(read.at(0).sameCodeAs->id, QStringLiteral("s1"));
            QCOMPARE(read.at(1).problem, ItemCodeIssue::Problem::checkDigit);
            QVERIFY(!read.at(1).sameCodeAs);
        }
        QCOMPARE(fixture.messages().texts(), QStringList());
    }

    void failuresAreReportedOnceAndGiveEmptyResults_data() { ServiceWire::addFailureRows(operations()); }

    void failuresAreReportedOnceAndGiveEmptyResults() { ServiceWire::checkFailureRow(operations()); }

    void messagesFollowTheLanguage() {
        BackendFixture fixture;
        AppLocalizationsResolver::setCurrentLocale(AppLocale::enUS());
        fixture.backend().on("GET", "/workshops/w1/summary", FakeResponse::json(500, R"({"error":"down"})"));
        QVERIFY(!run(service().getWorkshopSummary("w1")));
        AppLocalizationsResolver::setCurrentLocale(std::nullopt);
        QCOMPARE(fixture.messages().texts(), QStringList{"Failed to fetch items: down"});
    }
};

QTEST_GUILESS_MAIN(WorkshopServiceTest)
#include "test_workshop_service.moc"
