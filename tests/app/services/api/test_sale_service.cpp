// The sale service on the wire: the filtered history query, the details, the new-sale body with its idempotency key,
// notes and invoice status changes, and what the user is told on failure.

#include "app/log_capture.h"
#include "service_wire.h"
#include "services/api/sale_service.h"

#include <QtTest>

using ServiceWire::run;

namespace {

SaleService& service() {
    return SaleService::instance();
}

InventoryItem catalogItem(const char* id, JsonNumber buy, JsonNumber sell, std::int64_t stock) {
    return InventoryItem{id, "i1", "42", "Tuerca", stock, buy, sell};
}

const QList<SelectedInventoryItem> lines{
    {catalogItem("it1", JsonNumber::integral(7), JsonNumber::fractional(2.5), 10), 3},
    {catalogItem("it2", JsonNumber::fractional(0.5), JsonNumber::integral(4), 1), 1}};

QCoro::Task<std::optional<QString>> createPaidSale() {
    return service().createSaleFromItems("w1", QStringLiteral("c1"), QStringLiteral("CARD"), "PAID",
                                         QStringLiteral("por la tarde"), lines, "key-1");
}

const char* const salePage = R"({"data":[{"sale_id":"s1","total_amount":11.5,"currency":"EUR",)"
                             R"("date":"2024-03-05T10:00:00Z","status":"PAID"}],)"
                             R"("pagination":{"totalPages":1,"currentPage":1}})";

const ServiceWire::Operations& operations() {
    static const ServiceWire::Operations table{
        {"getSalesList",
         {"GET", "/sales", "Error al obtener ventas: ", [] { return !run(service().getSalesList("w1", 1)); }}},
        {"getSaleDetails",
         {"GET", "/sales/s1", "Error al obtener venta: ", [] { return !run(service().getSaleDetails("s1")); }}},
        {"createSaleFromItems", {"POST", "/sales", "Error al crear venta: ", [] { return !run(createPaidSale()); }}},
        {"updateSaleNotes",
         {"PATCH", "/sales/s1",
          "Error al actualizar venta: ", [] { return !run(service().updateSaleNotes(std::nullopt, "s1")); }}},
        {"createInvoice",
         {"POST", "/invoices/s1", "Error al crear factura: ", [] { return !run(service().createInvoice("s1")); }}},
        {"updateInvoiceStatus",
         {"PATCH", "/invoices/s1",
          "Error al actualizar factura: ", [] { return !run(service().updateInvoiceStatus("s1", "FINAL")); }}},
    };
    return table;
}

} // namespace

class SaleServiceTest final : public QObject {
    Q_OBJECT

private slots:
    void salesListQuery_data() {
        QTest::addColumn<std::optional<QDate>>("from");
        QTest::addColumn<std::optional<QDate>>("to");
        QTest::addColumn<std::optional<QString>>("status");
        QTest::addColumn<std::optional<QString>>("excluded");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QByteArray>("query");
        const std::optional<QDate> none;
        const std::optional<QString> noText;
        QTest::newRow("no filters") << none << none << noText << noText << QString()
                                    << QByteArray("workshop_id=w1&page=2");
        QTest::newRow("start only, empty status, excluded pending")
            << std::optional(QDate(2024, 3, 5)) << none << std::optional(QString()) << std::optional<QString>("PENDING")
            << QStringLiteral(" ") << QByteArray("workshop_id=w1&page=2&date_from=2024-03-05&status_not=PENDING");
        QTest::newRow("everything") << std::optional(QDate(2024, 3, 5)) << std::optional(QDate(2024, 12, 31))
                                    << std::optional<QString>("PAID") << std::optional(QString())
                                    << QStringLiteral("Gómez")
                                    << QByteArray("workshop_id=w1&page=2&date_from=2024-03-05&date_to=2024-12-31&"
                                                  "status=PAID&q=G%C3%B3mez");
    }

    void salesListQuery() {
        QFETCH(std::optional<QDate>, from);
        QFETCH(std::optional<QDate>, to);
        QFETCH(std::optional<QString>, status);
        QFETCH(std::optional<QString>, excluded);
        QFETCH(QString, search);
        QFETCH(QByteArray, query);
        BackendFixture fixture;
        fixture.backend().on("GET", "/sales", FakeResponse::json(200, salePage));
        const auto page = run(service().getSalesList("w1", 2, from, to, status, excluded, search));
        QVERIFY(page);
        QCOMPARE(page->data.at(0).saleId, QStringLiteral("s1"));
        QCOMPARE(fixture.backend().requests().at(0).query, query);
    }

    void bodiesThatAreNotObjectsAreReportedWithAnEmptyDetail() {
        BackendFixture fixture;
        fixture.backend().on("GET", "/sales", FakeResponse::json(200, "[]"));
        fixture.backend().on("GET", "/sales/s1", FakeResponse::raw(204, QByteArray(), QByteArray()));
        fixture.backend().on("POST", "/sales", FakeResponse::json(201, R"("s1")"));
        QVERIFY(!run(service().getSalesList("w1", 1)));
        QVERIFY(!run(service().getSaleDetails("s1")));
        QVERIFY(!run(createPaidSale()));
        QCOMPARE(fixture.messages().texts(),
                 (QStringList{"Error al obtener ventas: ", "Error al obtener venta: ", "Error al crear venta: "}));
    }

    void detailsAreReadAndAFailedReadIsReported() {
        BackendFixture fixture;
        const QByteArray sale =
            R"("sale":{"id":"s/1","workshop_id":"w1","status":"PAID","total_amount":10,"currency":"EUR"})";
        fixture.backend().enqueue("GET", "/sales/s%2F1",
                                  FakeResponse::json(200, "{" + sale + R"(,"client_name":"Ana"})"));
        fixture.backend().enqueue("GET", "/sales/s%2F1", FakeResponse::json(200, "{" + sale + R"(,"date":"ayer"})"));

        const auto details = run(service().getSaleDetails("s/1"));
        QVERIFY(details);
        QCOMPARE(details->clientName, QStringLiteral("Ana"));

        LogCapture diagnostics("tallyvane.sales.details");
        const auto unreadable = run(service().getSaleDetails("s/1"));
        QVERIFY(!unreadable);
        QVERIFY(diagnostics.messages().value(0).startsWith(QStringLiteral("Error parsing SaleDetails: ")));
        QCOMPARE(fixture.messages().texts(),
                 QStringList{R"(Error al obtener venta: Exception: "date" is not an ISO 8601 date: ayer)"});
    }

    void newSaleBodyCarriesSellingPricesAndTheIdempotencyKey() {
        BackendFixture fixture;
        fixture.backend().on("POST", "/sales", FakeResponse::json(201, R"({"id":"s9","status":"PAID"})"));

        QCOMPARE(run(createPaidSale()), QStringLiteral("s9"));
        QCOMPARE(run(service().createSaleFromItems("w1", std::nullopt, std::nullopt, "PENDING", std::nullopt,
                                                   lines.mid(1), "key-2")),
                 QStringLiteral("s9"));

        const QList<FakeRequest> requests = fixture.backend().requests();
        QCOMPARE(requests.at(0).body,
                 QByteArray(R"({"client_id":"c1","workshop_id":"w1","status":"PAID","payment_method":"CARD",)"
                            R"("notes":"por la tarde","sale_items":[)"
                            R"({"item_id":"it1","price":2.5,"discount":0.0,"quantity":3},)"
                            R"({"item_id":"it2","price":4,"discount":0.0,"quantity":1}]})"));
        QCOMPARE(requests.at(0).header("Idempotency-Key"), QByteArray("key-1"));
        QCOMPARE(requests.at(1).body,
                 QByteArray(R"({"client_id":null,"workshop_id":"w1","status":"PENDING","payment_method":null,)"
                            R"("notes":null,"sale_items":[{"item_id":"it2","price":4,"discount":0.0,"quantity":1}]})"));
        QCOMPARE(requests.at(1).header("Idempotency-Key"), QByteArray("key-2"));
    }

    void newSaleAnswerNeedsAStringId_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("without id") << QByteArray(R"({"status":"PAID"})") << QStringLiteral("Error al crear venta: ");
        QTest::newRow("id null") << QByteArray(R"({"id":null})") << QStringLiteral("Error al crear venta: ");
        QTest::newRow("id a number") << QByteArray(R"({"id":9})")
                                     << QStringLiteral(
                                            R"(Error al crear venta: Exception: "id" must be a string, not number)");
    }

    void newSaleAnswerNeedsAStringId() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        BackendFixture fixture;
        fixture.backend().on("POST", "/sales", FakeResponse::json(201, answer));
        QVERIFY(!run(createPaidSale()));
        QCOMPARE(fixture.messages().texts(), QStringList{message});
    }

    void notesAndInvoiceChanges() {
        BackendFixture fixture;
        fixture.backend().on("PATCH", "/sales/s1", FakeResponse::json(200, "{}"));
        fixture.backend().on("POST", "/invoices/s1", FakeResponse::json(201, R"({"id":"f1"})"));
        fixture.backend().on("PATCH", "/invoices/s1", FakeResponse::raw(204, QByteArray(), QByteArray()));

        QVERIFY(run(service().updateSaleNotes(QStringLiteral("sin prisa"), "s1")));
        QVERIFY(run(service().updateSaleNotes(std::nullopt, "s1")));
        QVERIFY(run(service().createInvoice("s1")));
        QVERIFY(run(service().updateInvoiceStatus("s1", "PRELIMINAR")));

        const QList<FakeRequest> requests = fixture.backend().requests();
        QCOMPARE(requests.at(0).body, QByteArray(R"({"notes":"sin prisa"})"));
        QCOMPARE(requests.at(1).body, QByteArray(R"({"notes":null})"));
        QCOMPARE(requests.at(2).method, QByteArray("POST"));
        QCOMPARE(requests.at(2).query, QByteArray("invoiceType=STANDARD"));
        QVERIFY(requests.at(2).body.isEmpty());
        QCOMPARE(requests.at(3).method, QByteArray("PATCH"));
        QCOMPARE(requests.at(3).body, QByteArray(R"({"status":"PRELIMINAR"})"));
        QCOMPARE(fixture.messages().texts(), QStringList());
    }

    void failuresAreReportedOnceAndGiveEmptyResults_data() { ServiceWire::addFailureRows(operations()); }

    void failuresAreReportedOnceAndGiveEmptyResults() { ServiceWire::checkFailureRow(operations()); }
};

QTEST_GUILESS_MAIN(SaleServiceTest)
#include "test_sale_service.moc"
