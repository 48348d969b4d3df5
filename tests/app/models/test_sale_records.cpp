// Readers of the sale and invoice records, the tolerant sale-details reader with its diagnostics, and sale lines.

#include "app/log_capture.h"
#include "models/dto/json_read_error.h"
#include "models/dto/sale.h"
#include "models/dto/sale_details.h"
#include "models/dto/sale_item_detail.h"
#include "models/dto/sales_list_response.h"
#include "models/dto/selected_inventory_item.h"

#include <QtTest>

// Registered so JsonNumber can be a column type of the data-driven tests below.
Q_DECLARE_METATYPE(JsonNumber)

using Json = nlohmann::json;

namespace {

// Logging category of the sale-details reader; each LogCapture built with it collects that
// reader's warnings and diagnostics for the test to compare.
const QByteArray saleDetailsLog = "tallyvane.sales.details";

// The sale's fields apart from its id, joined as one fragment with no trailing comma, so a
// template places it after "id":"s1", or after another key.
const char* const saleFields = R"("workshop_id":"w1","client_id":"c1","status":"PAID","total_amount":10,)"
                               R"("currency":"EUR","payment_method":"CARD","notes":null)";

// Fills the template's %1 with the sale fields before parsing.
Json details(const QString& text) {
    return Json::parse(QString(text).arg(saleFields).toStdString());
}

} // namespace

class SaleRecordsTest final : public QObject {
    Q_OBJECT

private slots:
    void saleReaderAndWriter() {
        const auto sale = Sale::fromJson(details(R"({"id":"s1",%1})"));
        QCOMPARE(sale.id, QStringLiteral("s1"));
        // The written form has no id, and comparing the dumped text checks key order as well as
        // values.
        QCOMPARE(sale.toJson().dump(),
                 std::string(R"({"client_id":"c1","workshop_id":"w1","status":"PAID","total_amount":10,)"
                             R"("currency":"EUR","payment_method":"CARD","notes":null})"));
        // Missing fields, and a total given as text, both end in JsonReadError rather than in
        // defaults or conversions.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, Sale::fromJson(Json::parse(R"({"id":"s1","workshop_id":"w1"})")));
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                 Sale::fromJson(Json::parse(R"({"id":"s1","workshop_id":"w1","status":"PAID",)"
                                                            R"("total_amount":"10","currency":"EUR"})")));
    }

    // Five bodies with the same content in different shapes must all read to one SaleDetails; in
    // each shape %1 takes the lines, %2 the invoices, %3 the date and client name, and %4 the sale
    // fields.
    void detailShapesGiveEqualResults_data() {
        QTest::addColumn<QString>("body");
        const QString lines = QStringLiteral(R"([{"item_name":"Tuerca","quantity":2,"price":1.5}])");
        const QString invoice =
            QStringLiteral(R"({"id":"f1","type":"STANDARD","status":"FINAL","created_at":"2024-03-05"})");
        const QString tail = QStringLiteral(R"("date":"2024-03-05T10:00:00Z","client_name":"Ana")");
        const auto row = [&](const char* name, const char* shape, const QString& invoices) {
            QTest::newRow(name) << QString::fromUtf8(shape).arg(lines, invoices, tail, QLatin1String(saleFields));
        };
        // Most rows wrap the invoice in a list; the last row passes the bare object, which must
        // read as a one-element list.
        const QString invoiceList = u'[' + invoice + u']';
        row("sale object", R"({"sale":{"id":"s1",%4},"items":%1,"invoices":%2,%3})", invoiceList);
        row("flat with sale_id and sale_items", R"({"sale_id":"s1",%4,"sale_items":%1,"invoices":%2,%3})", invoiceList);
        // Here the id key is null, so the sale's id has to come from sale_id.
        row("flat with null id", R"({"id":null,"sale_id":"s1",%4,"items":%1,"invoices":%2,%3})", invoiceList);
        row("lines and invoices inside the sale", R"({"sale":{"id":"s1",%4,"sale_items":%1,"invoices":%2},%3})",
            invoiceList);
        row("single invoice object", R"({"sale":{"id":"s1",%4},"items":%1,"invoices":%2,%3})", invoice);
    }

    void detailShapesGiveEqualResults() {
        QFETCH(QString, body);
        SaleDetails expected;
        expected.sale = Sale::fromJson(details(R"({"id":"s1",%1})"));
        expected.date = QDateTime(QDate(2024, 3, 5), QTime(10, 0), Qt::UTC);
        expected.clientName = QStringLiteral("Ana");
        // The line carries no subtotal, so the expected 3.0 is quantity 2 times price 1.5,
        // fractional because the price is.
        expected.items = {SaleItemDetail{QStringLiteral("Tuerca"), std::nullopt, 2, JsonNumber::fractional(1.5),
                                         JsonNumber::fractional(3.0)}};
        // The expected invoice holds only id and status; the body's type and creation date have no
        // counterpart in it.
        expected.invoices = {InvoiceInfo{QStringLiteral("f1"), QStringLiteral("FINAL")}};
        QCOMPARE(SaleDetails::fromJson(Json::parse(body.toStdString())), expected);
    }

    // Lines given as text and invoices given as a number are not read errors: both lists stay
    // empty and a single warning naming the JSON type is logged.
    void unexpectedLineOrInvoiceKindsAreDroppedWithAWarning_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("warning");
        QTest::newRow("lines as text") << QStringLiteral(R"({"sale":{"id":"s1",%1},"items":"none"})")
                                       << QStringLiteral("WARNING: rawItems is not a List, it is: string");
        QTest::newRow("invoices as number")
            << QStringLiteral(R"({"sale":{"id":"s1",%1},"invoices":3})")
            << QStringLiteral("WARNING: rawInvoices is not a List or Map, it is: number");
    }

    void unexpectedLineOrInvoiceKindsAreDroppedWithAWarning() {
        QFETCH(QString, body);
        QFETCH(QString, warning);
        // The capture has to exist before the read so that the warning written during fromJson is
        // caught.
        LogCapture capture(saleDetailsLog);
        const auto read = SaleDetails::fromJson(details(body));
        QVERIFY(read.items.isEmpty());
        QVERIFY(read.invoices.isEmpty());
        // Comparing to a one-element list checks that exactly this warning, and no other message,
        // is written.
        QCOMPARE(capture.messages(), QStringList{warning});
    }

    // A creation date of "yesterday" is not an accepted ISO text, so reading fails; the three log
    // lines expected are the error naming the key, a stack trace, and the whole body as dumped
    // JSON, not just the failing invoice.
    void failedDetailsReadWritesDiagnosticsAndRaises() {
        LogCapture capture(saleDetailsLog);
        const Json body =
            details(R"({"sale":{"id":"s1",%1},"invoices":[{"id":"f1","type":"STANDARD","created_at":"yesterday"}]})");
        QVERIFY_THROWS_EXCEPTION(JsonReadError, SaleDetails::fromJson(body));
        const QStringList lines = capture.messages();
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[0].startsWith(QLatin1String("Error parsing SaleDetails: Exception: \"created_at\"")));
        QVERIFY(lines[1].startsWith(QLatin1String("Stack trace: ")));
        QCOMPARE(lines[2], QStringLiteral("JSON data: ") + QString::fromStdString(body.dump()));
    }

    void detailsReadFailures_data() {
        QTest::addColumn<QString>("body");
        // Each row breaks one rule: no id at all in a flat body, an invoice object without a type,
        // a line that is a number, and a date or client name that is not text.
        QTest::newRow("flat without any id") << QStringLiteral(R"({%1})");
        QTest::newRow("invoice without type") << QStringLiteral(R"({"sale":{"id":"s1",%1},"invoices":{"id":"f1"}})");
        QTest::newRow("line not an object") << QStringLiteral(R"({"sale":{"id":"s1",%1},"items":[3]})");
        QTest::newRow("date as number") << QStringLiteral(R"({"sale":{"id":"s1",%1},"date":20240305})");
        QTest::newRow("client name as number") << QStringLiteral(R"({"sale":{"id":"s1",%1},"client_name":1})");
    }

    void detailsReadFailures() {
        QFETCH(QString, body);
        LogCapture capture(saleDetailsLog);
        QVERIFY_THROWS_EXCEPTION(JsonReadError, SaleDetails::fromJson(details(body)));
    }

    // Only the first invoice is consulted: "FINAL" first makes the sale invoiced, "PRELIMINAR"
    // first marks a preliminary invoice, and a first invoice without a status gives neither,
    // whatever follows it.
    void invoiceGettersLookAtTheFirstInvoiceOnly_data() {
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<bool>("invoiced");
        QTest::addColumn<bool>("preliminary");
        QTest::newRow("none") << QStringList{} << false << false;
        QTest::newRow("final then preliminary") << QStringList{"FINAL", "PRELIMINAR"} << true << false;
        QTest::newRow("preliminary then final") << QStringList{"PRELIMINAR", "FINAL"} << false << true;
        QTest::newRow("without status") << QStringList{""} << false << false;
    }

    void invoiceGettersLookAtTheFirstInvoiceOnly() {
        QFETCH(QStringList, statuses);
        QFETCH(bool, invoiced);
        QFETCH(bool, preliminary);
        SaleDetails sale;
        for (const QString& status : statuses)
            sale.invoices.append({QStringLiteral("f"), status.isEmpty() ? std::nullopt : std::optional(status)});
        QCOMPARE(sale.isInvoiced(), invoiced);
        QCOMPARE(sale.hasPreliminaryInvoice(), preliminary);
        QCOMPARE(sale.invoice().has_value(), !statuses.isEmpty());
    }

    void lineSubtotalAndNames_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<JsonNumber>("subtotal");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("upc"); // empty for none
        const auto row = [](const char* tag, const char* line, JsonNumber subtotal, const char* name, const char* upc) {
            QTest::newRow(tag) << QString::fromUtf8(line) << subtotal << QString::fromUtf8(name)
                               << QString::fromUtf8(upc);
        };
        // Without a subtotal the line computes quantity times price minus discount: 4 × 2.5 − 1 =
        // 9.0, fractional because the price is.
        row("subtotal computed", R"({"quantity":4,"price":2.5,"discount":1})", JsonNumber::fractional(9.0), "", "");
        // A null subtotal is treated as absent and computed the same way.
        row("subtotal null computed", R"({"quantity":4,"price":2.5,"discount":1,"subtotal":null})",
            JsonNumber::fractional(9.0), "", "");
        // A given subtotal is kept as read, 7, even though the computed value would be 9.
        row("subtotal given", R"({"quantity":4,"price":2.5,"discount":1,"subtotal":7})", JsonNumber::integral(7), "",
            "");
        // With whole-number inputs the product 3 × 4 = 12 stays integral.
        row("integral price stays integral", R"({"quantity":3,"price":4})", JsonNumber::integral(12), "", "");
        // The line's own item_name and item_upc win over the nested item's name.
        row("names from the line", R"({"quantity":1,"price":1,"item_name":"A","item_upc":"1","item":{"name":"B"}})",
            JsonNumber::integral(1), "A", "1");
        row("names from the item object", R"({"quantity":1,"price":1,"item":{"name":"N","upc":"U"}})",
            JsonNumber::integral(1), "N", "U");
        // In the nested item, item_name is preferred to name, so "I" is read rather than "N".
        row("item keys before plain keys", R"({"quantity":1,"price":1,"item":{"item_name":"I","name":"N"}})",
            JsonNumber::integral(1), "I", "");
        // A nested item that is not an object is passed over rather than failing the read, leaving
        // no name.
        row("item not an object", R"({"quantity":1,"price":1,"item":"N"})", JsonNumber::integral(1), "", "");
    }

    void lineSubtotalAndNames() {
        QFETCH(QString, line);
        QFETCH(JsonNumber, subtotal);
        QFETCH(QString, name);
        QFETCH(QString, upc);
        const auto read = SaleItemDetail::fromJson(Json::parse(line.toStdString()));
        QCOMPARE(read.subtotal, subtotal);
        QCOMPARE(read.itemName, name);
        QCOMPARE(read.itemUpc, upc.isEmpty() ? std::nullopt : std::optional(upc));
    }

    void lineReadFailures() {
        // Each text fails one check: quantity missing or fractional, price or subtotal given as
        // text, a line name given as a number, or a UPC number inside the nested item.
        for (const char* line :
             {R"({"price":1})", R"({"quantity":1.5,"price":1})", R"({"quantity":1,"price":"1"})",
              R"({"quantity":1,"price":1,"subtotal":"2"})", R"({"quantity":1,"price":1,"item_name":3})",
              R"({"quantity":1,"price":1,"item":{"upc":42}})"})
            QVERIFY_THROWS_EXCEPTION(JsonReadError, SaleItemDetail::fromJson(Json::parse(line)));
    }

    // A date-only row gives local midnight and a Z row a UTC instant, with the time spec checked
    // apart from the value; a date not in ISO form fails the whole page.
    void salesRowDates() {
        const auto page = SalesListResponse::fromJson(Json::parse(
            R"({"data":[{"sale_id":"s1","total_amount":12.5,"currency":"EUR","date":"2024-03-05","status":"PAID"},)"
            R"({"sale_id":"s2","client_name":"Ana","total_amount":3,"currency":"EUR","date":"2024-03-05T08:00:00Z",)"
            R"("status":"PENDING","invoice_status":"PRELIMINAR"}],"pagination":{"totalPages":1,"currentPage":1}})"));
        QCOMPARE(page.data.size(), 2);
        QCOMPARE(page.data[0].date, QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::LocalTime));
        QCOMPARE(page.data[0].date.timeSpec(), Qt::LocalTime);
        QCOMPARE(page.data[1].date, QDateTime(QDate(2024, 3, 5), QTime(8, 0), Qt::UTC));
        QCOMPARE(page.data[1].invoiceStatus, QStringLiteral("PRELIMINAR"));
        QVERIFY_THROWS_EXCEPTION(
            JsonReadError,
            SalesListResponse::fromJson(Json::parse(
                R"({"data":[{"sale_id":"s1","total_amount":1,"currency":"EUR","date":"05/03/2024","status":"PAID"}],)"
                R"("pagination":{"totalPages":1,"currentPage":1}})")));
    }

    // The expected value holds id, status, kind, series_number and record_state, while sale_id,
    // type, year, number and created_at have no counterpart in it; nulls for the last three fields
    // read as absent, but a kind given as a number fails.
    void invoiceKindNumberAndPrices() {
        const auto invoice = InvoiceInfo::fromJson(Json::parse(
            R"({"id":"f1","sale_id":"s1","type":"STANDARD","status":"PRELIMINAR","year":2026,"number":1,)"
            R"("created_at":"2026-01-05T10:00:00Z","kind":"F2","series_number":"T2026-000001","record_state":"CANCELLED"})"));
        QCOMPARE(invoice, (InvoiceInfo{"f1", "PRELIMINAR", "F2", "T2026-000001", "CANCELLED"}));
        const auto fresh = InvoiceInfo::fromJson(Json::parse(
            R"({"id":"f1","type":"STANDARD","status":"PRELIMINAR","kind":null,"series_number":null,"record_state":null})"));
        QCOMPARE(fresh, (InvoiceInfo{"f1", "PRELIMINAR"}));
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                 InvoiceInfo::fromJson(Json::parse(R"({"id":"f1","type":"STANDARD","kind":2})")));

        const auto page = SalesListResponse::fromJson(Json::parse(
            R"({"data":[{"sale_id":"s1","total_amount":1,"currency":"EUR","date":"2026-01-05","status":"PAID",)"
            R"("invoice_status":"FINAL","invoice_kind":"F1","invoice_number":"F2026-000004"}],)"
            R"("pagination":{"totalPages":1,"currentPage":1}})"));
        QCOMPARE(page.data[0].invoiceKind, QStringLiteral("F1"));
        QCOMPARE(page.data[0].invoiceNumber, QStringLiteral("F2026-000004"));

        // The catalogue price is kept beside the price sold; a null catalogue price reads as
        // absent and a missing price_overridden as false.
        const auto changed = SaleItemDetail::fromJson(
            Json::parse(R"({"quantity":1,"price":10,"catalog_price":12.5,"price_overridden":true})"));
        QCOMPARE(changed.catalogPrice, JsonNumber::fractional(12.5));
        QVERIFY(changed.priceOverridden);
        // Lines sold before the catalogue price was kept.
        const auto older = SaleItemDetail::fromJson(Json::parse(R"({"quantity":1,"price":10,"catalog_price":null})"));
        QCOMPARE(older.catalogPrice, std::nullopt);
        QVERIFY(!older.priceOverridden);
    }

    void selectedLineTotalFollowsThePriceKind() {
        InventoryItem item;
        item.id = QStringLiteral("i1");
        // The buying price of 100 does not enter the totals below, which take the selling price
        // times the quantity: 12 × 3 = 36, integral.
        item.priceBuy = JsonNumber::integral(100);
        item.priceSell = JsonNumber::integral(12);
        const SelectedInventoryItem line{item, 3};
        QCOMPARE(line.totalPrice(), JsonNumber::integral(36));
        // A fractional selling price makes the total fractional: 12.5 × 2 = 25.0.
        item.priceSell = JsonNumber::fractional(12.5);
        QCOMPARE((SelectedInventoryItem{item, 2}).totalPrice(), JsonNumber::fractional(25.0));
        QCOMPARE(line.copyWith(5).quantity, 5);
        // The two lines differ in quantity and selling price yet count as the same item.
        QVERIFY(line.sameItemAs(SelectedInventoryItem{item, 9}));
    }
};

QTEST_APPLESS_MAIN(SaleRecordsTest)
#include "test_sale_records.moc"
