// The client service on the wire: the paged list, adding a batch through the till's journal with its report, and the
// silent catalogs.

#include "service_wire.h"
#include "services/api/client_service.h"
#include "services/journal/operation_journal.h"
#include "state/state_registry.h"

#include <QtTest>

using ServiceWire::run;

namespace {

ClientService& service() {
    return ClientService::instance();
}

Client newClient(const char* id, const char* name) {
    Client client;
    client.id = id;
    client.name = name;
    client.workshopId = QStringLiteral("w1");
    client.tin = QStringLiteral("X1");
    return client;
}

const ServiceWire::Operations& operations() {
    static const ServiceWire::Operations table{
        {"getClientsByWorkshop",
         {"GET", "/clients",
          "Error al obtener clientes: ", [] { return !run(service().getClientsByWorkshop("w1", 1)); }}},
        {"lookupPostalCode",
         {"GET", "/clients/catalogs/zip-lookup", {}, [] { return !run(service().lookupPostalCode("24700", "w1")); }}},
        {"getStateOptions",
         {"GET", "/clients/catalogs/states", {}, [] { return run(service().getStateOptions("w1")).isEmpty(); }}},
        {"getPaymentMethodOptions",
         {"GET",
          "/clients/catalogs/payment-methods",
          {},
          [] { return run(service().getPaymentMethodOptions("w1")).isEmpty(); }}},
    };
    return table;
}

} // namespace

class ClientServiceTest final : public QObject {
    Q_OBJECT

private slots:
    void clientsAreListedByPage() {
        BackendFixture fixture;
        fixture.backend().on("GET", "/clients",
                             FakeResponse::json(200, R"({"data":[{"id":"c1","name":"Ana","workshop_id":"w1"}],)"
                                                     R"("pagination":{"totalPages":2,"currentPage":2,"prevPage":1}})"));
        const auto page = run(service().getClientsByWorkshop("w1", 2));
        QVERIFY(page);
        QCOMPARE(page->data.size(), 1);
        QCOMPARE(page->data[0].name, QStringLiteral("Ana"));
        QCOMPARE(fixture.backend().requests().at(0).query, QByteArray("workshop_id=w1&page=2"));
        QVERIFY(run(service().getClientsByWorkshop("w1", 1, QStringLiteral("600 111"))));
        QCOMPARE(fixture.backend().requests().at(1).query, QByteArray("workshop_id=w1&page=1&q=600+111"));
    }

    void batchGoesOutWithItsTemporaryIdsAndSaysWhetherItWasStored() {
        BackendFixture fixture;
        fixture.openJournal();
        fixture.backend().enqueue("POST", "/clients", FakeResponse::json(201, "[]"));
        fixture.backend().enqueue("POST", "/clients", FakeResponse::json(409, R"({"message":"duplicate tin"})"));
        const QList<Client> batch{newClient("temp-1", "Ana"), newClient("temp-2", "Luis")};

        QVERIFY(run(service().addClients(batch)).stored());
        const DecisionReport refused = run(service().addClients(batch));
        QCOMPARE(refused.outcome, DecisionOutcome::refused);
        QCOMPARE(refused.statusCode, std::optional<int>(409));
        QCOMPARE(refused.message, std::optional<QString>(QStringLiteral("duplicate tin")));

        const QByteArray expected =
            R"([{"id":"temp-1","name":"Ana","workshop_id":"w1","email":null,"phone":null,"payment_method":null,)"
            R"("tin":"X1","bin":null,"street_line1":null,"street_line2":null,"city":null,"state":null,)"
            R"("country_code":null,"postal_code":null},)"
            R"({"id":"temp-2","name":"Luis","workshop_id":"w1","email":null,"phone":null,"payment_method":null,)"
            R"("tin":"X1","bin":null,"street_line1":null,"street_line2":null,"city":null,"state":null,)"
            R"("country_code":null,"postal_code":null}])";
        QCOMPARE(fixture.backend().requests().at(0).body, expected);
        // The screen tells of the refusal; the service says nothing of its own.
        QCOMPARE(fixture.messages().texts(), QStringList());
    }

    void clientsWaitingInTheJournalAreOfferedUnderTheirPlaceholders() {
        using namespace std::chrono_literals;
        BackendFixture fixture;
        fixture.openJournal(1h);
        fixture.backend().enqueue("POST", "/clients", FakeResponse::json(201, R"([{"id":"c1"}])"));
        fixture.backend().enqueue("POST", "/clients", FakeResponse::json(422, R"({"message":"no"})"));
        fixture.backend().on("POST", "/clients", FakeResponse::json(503, R"({"message":"ocupado"})"));
        Client elsewhere = newClient("temp-3", "Otro taller");
        elsewhere.workshopId = QStringLiteral("w2");

        QVERIFY(run(service().addClients({newClient("temp-1", "Guardada")})).stored());
        QCOMPARE(run(service().addClients({newClient("temp-1", "Rechazada")})).outcome, DecisionOutcome::refused);
        const DecisionReport kept =
            run(service().addClients({newClient("temp-2", "Ana"), elsewhere, newClient("temp-4", "Luis")}));
        QCOMPARE(kept.outcome, DecisionOutcome::kept);

        const QString batch = StateRegistry::instance().get<OperationJournal>().entries().last().id;
        Client ana = newClient("temp-2", "Ana");
        ana.id = JournalEntry::placeholderFor(batch, 0);
        Client luis = newClient("temp-4", "Luis");
        luis.id = JournalEntry::placeholderFor(batch, 2);
        QCOMPARE(service().waitingClients(QStringLiteral("w1")), (QList<Client>{ana, luis}));
        QCOMPARE(service().waitingClients(QStringLiteral("w9")), QList<Client>());
    }

    void postalCodeLookup_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("region");
        QTest::newRow("all empty") << QByteArray(R"({"data":{"state":"","region":"","city":""}})") << false
                                   << QString();
        QTest::newRow("only empty region") << QByteArray(R"({"data":{"region":""}})") << false << QString();
        QTest::newRow("only region") << QByteArray(R"({"data":{"region":"Castilla y León"}})") << true
                                     << QStringLiteral("Castilla y León");
        QTest::newRow("data not an object") << QByteArray(R"({"data":["León"]})") << false << QString();
        QTest::newRow("no data") << QByteArray(R"({"state":"León"})") << false << QString();
        QTest::newRow("unreadable data") << QByteArray(R"({"data":{"city":7}})") << false << QString();
    }

    void postalCodeLookup() {
        QFETCH(QByteArray, body);
        QFETCH(bool, found);
        QFETCH(QString, region);
        BackendFixture fixture;
        fixture.backend().on("GET", "/clients/catalogs/zip-lookup", FakeResponse::json(200, body));
        const auto result = run(service().lookupPostalCode("24700", "w1"));
        QCOMPARE(result.has_value(), found);
        if (result)
            QCOMPARE(*result, (ClientZipLookupResult{{}, region, {}}));
        QCOMPARE(fixture.backend().requests().at(0).query, QByteArray("workshop_id=w1&postal_code=24700"));
        QCOMPARE(fixture.messages().texts(), QStringList());
    }

    void catalogsKeepObjectElementsOnly() {
        BackendFixture fixture;
        fixture.backend().on("GET", "/clients/catalogs/states",
                             FakeResponse::json(200, R"({"data":[{"value":"LE","label":"León"},"Soria",3]})"));
        fixture.backend().enqueue("GET", "/clients/catalogs/payment-methods",
                                  FakeResponse::json(200, R"({"items":[]})"));
        fixture.backend().enqueue(
            "GET", "/clients/catalogs/payment-methods",
            FakeResponse::json(200, R"({"data":[{"value":"CASH","label":"Efectivo"},{"value":1}]})"));

        QCOMPARE(run(service().getStateOptions("w1")), (QList<ClientCatalogOption>{{"LE", "León"}}));
        QCOMPARE(run(service().getPaymentMethodOptions("w1")), QList<ClientCatalogOption>());
        QCOMPARE(run(service().getPaymentMethodOptions("w1")), QList<ClientCatalogOption>());
        QCOMPARE(fixture.backend().requests().at(0).query, QByteArray("workshop_id=w1"));
        QCOMPARE(fixture.messages().texts(), QStringList());
    }

    void failuresAreReportedOnceAndGiveEmptyResults_data() { ServiceWire::addFailureRows(operations()); }

    void failuresAreReportedOnceAndGiveEmptyResults() { ServiceWire::checkFailureRow(operations()); }
};

QTEST_GUILESS_MAIN(ClientServiceTest)
#include "test_client_service.moc"
