// The inventory service on the wire, with the purchase booking: one booking by code through the till's journal, written
// before anything is sent, and an outcome that says whether the batch was booked so that a retry books nothing twice.

#include "service_wire.h"
#include "services/api/inventory_service.h"
#include "services/journal/operation_journal.h"
#include "state/state_registry.h"

#include <QtTest>

using ServiceWire::run;
using Json = nlohmann::json;

namespace {

InventoryService& service() {
    return InventoryService::instance();
}

InventoryItem batchEntry(const char* upc, const char* name, std::int64_t quantity, JsonNumber buy, JsonNumber sell) {
    return InventoryItem{{}, "i1", upc, name, quantity, buy, sell};
}

const InventoryItem knownEntry = batchEntry("111", "Tuerca", 5, JsonNumber::integral(1), JsonNumber::fractional(2.5));
const InventoryItem newEntry = batchEntry("222", "Arandela", 2, JsonNumber::fractional(0.1), JsonNumber::integral(1));
const QByteArray notFound = R"({"message":"not found"})";

const ServiceWire::Operations& operations() {
    static const ServiceWire::Operations table{
        {"getInventoriesByWorkshop",
         {"GET", "/inventories",
          "Error al obtener inventarios: ", [] { return run(service().getInventoriesByWorkshop("w1")).isEmpty(); }}},
        {"createInventory",
         {"POST", "/inventories",
          "Error al crear inventarios: ", [] { return !run(service().createInventory("w1", "Almacén")); }}},
        {"getItemsByInventory",
         {"GET", "/inventories/i1/items",
          "Error al obtener artículos: ", [] { return !run(service().getItemsByInventory("i1", 1)); }}},
        {"getItemByUPC",
         {"GET", "/inventories/i1/items", {}, [] { return run(service().getItemByUPC("i1", "1")).isFailed(); }}},
    };
    return table;
}

QList<QByteArray> wire(const FakeBackend& backend) {
    QList<QByteArray> lines;
    for (const FakeRequest& request : backend.requests())
        lines.append(request.method + ' ' + request.path + (request.hasQuery ? '?' + request.query : QByteArray()) +
                     (request.body.isEmpty() ? QByteArray() : ' ' + request.body));
    return lines;
}

OperationJournal& journal() {
    return StateRegistry::instance().get<OperationJournal>();
}

} // namespace

Q_DECLARE_METATYPE(std::function<QCoro::Task<DecisionReport>()>)

class InventoryServiceTest final : public QObject {
    Q_OBJECT

private slots:
    void emptyBatchSendsNothing() {
        BackendFixture fixture;
        QCOMPARE(run(service().purchaseItems("i1", {})), PurchaseOutcome());
        QVERIFY(run(service().createItems("i1", {})).stored());
        QVERIFY(run(service().updateItemQuantities("i1", {})).stored());
        QCOMPARE(fixture.backend().requests().size(), 0);
    }

    // The batch goes out as it was written, before any lookup: the server tells stored codes from new ones.
    void aPurchaseIsOneBookingByCodeWrittenBeforeAnythingIsSent() {
        BackendFixture fixture;
        fixture.openJournal();
        fixture.backend().on("POST", "/inventories/i1/purchases", FakeResponse::json(200, "[]"));
        InventoryItem found = knownEntry;
        found.id = QStringLiteral("S");

        const PurchaseOutcome outcome = run(service().purchaseItems("i1", {found, newEntry}));

        QVERIFY(outcome.success());
        QCOMPARE(outcome.report.outcome, DecisionOutcome::stored);
        QCOMPARE(outcome.booked, (QList<InventoryItem>{found, newEntry}));
        QCOMPARE(wire(fixture.backend()),
                 (QList<QByteArray>{
                     R"(POST /inventories/i1/purchases {"items":[{"inventory_id":"i1","name":"Tuerca","upc":"111",)"
                     R"("quantity":5,"price_buy":1,"price_sell":2.5},{"inventory_id":"i1","name":"Arandela",)"
                     R"("upc":"222","quantity":2,"price_buy":0.1,"price_sell":1}]})",
                 }));
        const QList<JournalEntry>& entries = journal().entries();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(fixture.backend().requests().at(0).header("Idempotency-Key"), entries.at(0).id.toUtf8());
        QCOMPARE(entries.at(0).intent.summary, QStringLiteral("Entrada de stock de 2 artículos"));
        QCOMPARE(fixture.messages().texts(), QStringList());
    }

    void aRefusedBookingKeepsTheWholeBatchForARetry() {
        BackendFixture fixture;
        fixture.openJournal();
        fixture.backend().enqueue("POST", "/inventories/i1/purchases",
                                  FakeResponse::json(422, R"({"message":"bad upc"})"));

        const PurchaseOutcome outcome = run(service().purchaseItems("i1", {knownEntry, newEntry}));

        QCOMPARE(outcome.booked, QList<InventoryItem>());
        QCOMPARE(outcome.unbooked, (QList<InventoryItem>{knownEntry, newEntry}));
        QCOMPARE(outcome.report.outcome, DecisionOutcome::refused);
        QCOMPARE(outcome.report.statusCode, std::optional<int>(422));
        QCOMPARE(outcome.report.message, std::optional<QString>(QStringLiteral("bad upc")));
        // The screen tells of the refusal; the service says nothing of its own.
        QCOMPARE(fixture.messages().texts(), QStringList());
    }

    void writesFailingForTheNetworkAreKeptAndSentAgainUnderOneKey_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<std::function<QCoro::Task<DecisionReport>()>>("write");
        QTest::newRow("new items") << QByteArray("POST") << QByteArray("/inventories/i1/items")
                                   << QStringLiteral("Alta de 1 artículo nuevo")
                                   << std::function([] { return service().createItems("i1", {newEntry}); });
        QTest::newRow("booking") << QByteArray("POST") << QByteArray("/inventories/i1/purchases")
                                 << QStringLiteral("Entrada de stock de 1 artículo")
                                 << std::function([]() -> QCoro::Task<DecisionReport> {
                                        QCoro::Task<PurchaseOutcome> booking =
                                            service().purchaseItems("i1", {newEntry});
                                        const PurchaseOutcome outcome = co_await std::move(booking);
                                        co_return outcome.report;
                                    });
        QTest::newRow("raise") << QByteArray("PATCH") << QByteArray("/inventories/i1/items")
                               << QStringLiteral("Entrada de stock de 1 artículo") << std::function([] {
                                      return service().updateItemQuantities("i1", {{"S", 5}});
                                  });
        QTest::newRow("count") << QByteArray("POST") << QByteArray("/inventories/i1/review")
                               << QStringLiteral("Recuento de inventario de 2 artículos") << std::function([] {
                                      return service().submitInventoryReview("i1", {knownEntry, newEntry});
                                  });
    }

    void writesFailingForTheNetworkAreKeptAndSentAgainUnderOneKey() {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, path);
        QFETCH(QString, summary);
        QFETCH(std::function<QCoro::Task<DecisionReport>()>, write);
        BackendFixture fixture;
        fixture.openJournal();
        fixture.backend().enqueue(method, path, FakeResponse::json(503, R"({"message":"ocupado"})"));
        fixture.backend().enqueue(method, path, FakeResponse::dropped());
        fixture.backend().on(method, path, FakeResponse::json(200, "[]"));

        QCOMPARE(run(write()).outcome, DecisionOutcome::kept);
        QCOMPARE(journal().entries().size(), 1);
        const JournalEntry kept = journal().entries().first();
        QCOMPARE(kept.intent.summary, summary);
        QTRY_COMPARE(journal().entry(kept.id)->state, JournalState::stored);
        const QList<FakeRequest> sent = fixture.backend().requestsTo(method, path);
        QCOMPARE(sent.size(), 3);
        for (const FakeRequest& request : sent) {
            QCOMPARE(request.header("Idempotency-Key"), kept.id.toUtf8());
            QCOMPARE(request.body, sent.first().body);
        }
        QCOMPARE(fixture.messages().texts(), QStringList());
    }

    void withoutAJournalNothingIsSent() {
        BackendFixture fixture;
        const PurchaseOutcome outcome = run(service().purchaseItems("i1", {knownEntry}));
        QCOMPARE(outcome.report.outcome, DecisionOutcome::unrecorded);
        QCOMPARE(outcome.unbooked, QList<InventoryItem>{knownEntry});
        QCOMPARE(run(service().submitInventoryReview("i1", {knownEntry})).outcome, DecisionOutcome::unrecorded);
        QCOMPARE(fixture.backend().requests().size(), 0);
    }

    void reviewSendsUpcAndCountedQuantityOnly() {
        BackendFixture fixture;
        fixture.openJournal();
        fixture.backend().on("POST", "/inventories/i1/review", FakeResponse::json(200, "{}"));
        QVERIFY(run(service().submitInventoryReview("i1", {knownEntry.copyWith(0), newEntry})).stored());
        QVERIFY(run(service().submitInventoryReview("i1", {})).stored());
        QCOMPARE(wire(fixture.backend()),
                 (QList<QByteArray>{R"(POST /inventories/i1/review {"items":[{"upc":"111","quantity":0},)"
                                    R"({"upc":"222","quantity":2}]})",
                                    R"(POST /inventories/i1/review {"items":[]})"}));
    }

    void inventoriesAreListedAndCreated() {
        BackendFixture fixture;
        fixture.backend().on("GET", "/inventories",
                             FakeResponse::json(200, R"({"data":[{"id":"i1","name":"Almacén","workshop_id":"w 1",)"
                                                     R"("workshop_name":null}]})"));
        fixture.backend().on("POST", "/inventories",
                             FakeResponse::json(201, R"({"id":"i2","name":"Trastienda","workshop_id":"w 1"})"));

        QCOMPARE(run(service().getInventoriesByWorkshop("w 1")), (QList<Inventory>{{"i1", "Almacén"}}));
        QCOMPARE(run(service().createInventory("w 1", "Trastienda")), (Inventory{"i2", "Trastienda"}));
        QCOMPARE(wire(fixture.backend()),
                 (QList<QByteArray>{"GET /inventories?workshop_id=w+1",
                                    R"(POST /inventories {"name":"Trastienda","workshop_id":"w 1"})"}));
    }

    void itemPagesAndLookups() {
        BackendFixture fixture;
        fixture.backend().enqueue(
            "GET", "/inventories/i1/items",
            FakeResponse::json(200, R"({"data":[],"pagination":{"totalPages":0,"currentPage":2}})"));
        fixture.backend().enqueue("GET", "/inventories/i1/items", FakeResponse::json(200, R"({"data":[],"page":{}})"));
        fixture.backend().enqueue("GET", "/inventories/i1/items", FakeResponse::json(404, notFound));

        const auto page = run(service().getItemsByInventory("i1", 2));
        QVERIFY(page && page->data.isEmpty());
        QVERIFY(!run(service().getItemsByInventory("i1", 2)));
        QCOMPARE(fixture.messages().texts(),
                 QStringList{R"(Error al obtener artículos: Exception: "pagination" is missing or null)"});
        QCOMPARE(run(service().getItemByUPC("i1", "9")), ItemLookup::notFound());
        QCOMPARE(fixture.messages().texts().size(), 1);
        QCOMPARE(fixture.backend().requests().at(0).query, QByteArray("page=2"));
        run(service().getItemsByInventory("i1", 1, QStringLiteral("   ")));
        run(service().getItemsByInventory("i1", 1, QStringLiteral("Tuerca M8")));
        QCOMPARE(fixture.backend().requests().at(3).query, QByteArray("page=1"));
        QCOMPARE(fixture.backend().requests().at(4).query, QByteArray("page=1&q=Tuerca+M8"));
    }

    void failuresAreReportedOnceAndGiveEmptyResults_data() { ServiceWire::addFailureRows(operations()); }

    void failuresAreReportedOnceAndGiveEmptyResults() { ServiceWire::checkFailureRow(operations()); }
};

QTEST_GUILESS_MAIN(InventoryServiceTest)
#include "test_inventory_service.moc"
