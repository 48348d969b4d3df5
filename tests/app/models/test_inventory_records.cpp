// Readers and writers of the workshop, inventory, item and page records, and the number type they carry.

#include "l10n/app_localizations_resolver.h"
#include "models/dto/error_text.h"
#include "models/dto/inventory.h"
#include "models/dto/inventory_item.h"
#include "models/dto/json_number.h"
#include "models/dto/json_read_error.h"
#include "models/dto/paginated_response.h"
#include "models/dto/pagination_info.h"
#include "models/dto/workshop.h"
#include "models/dto/workshop_summary.h"

#include <QtTest>

#include <functional>
#include <limits>
#include <map>

Q_DECLARE_METATYPE(JsonNumber)

using Json = nlohmann::json;

namespace {

// Maps each record name used in the rows to a reader that discards its result, so one test
// function can drive every reader. The static table is built once, on first use.
const std::map<QString, std::function<void(const Json&)>>& readers() {
    static const std::map<QString, std::function<void(const Json&)>> table{
        {"Workshop", [](const Json& j) { Workshop::fromJson(j); }},
        {"WorkshopSummary", [](const Json& j) { WorkshopSummary::fromJson(j); }},
        {"Inventory", [](const Json& j) { Inventory::fromJson(j); }},
        {"InventoryItem", [](const Json& j) { InventoryItem::fromJson(j); }},
        {"PaginationInfo", [](const Json& j) { PaginationInfo::fromJson(j); }},
        {"ItemPage", [](const Json& j) { PaginatedResponse<InventoryItem>::fromJson(j, InventoryItem::fromJson); }},
    };
    return table;
}

} // namespace

class InventoryRecordsTest final : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function and clears the locale set by the error-text test, so later
    // tests see the default language.
    void cleanup() { AppLocalizationsResolver::setCurrentLocale(std::nullopt); }

    void readerAcceptsOrRejects_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("accepted");

        // Adds one row: its name, the key into readers(), the JSON text, and whether the reader
        // should return without throwing.
        const auto row = [](const char* name, const char* record, const char* json, bool accepted) {
            QTest::newRow(name) << QString::fromLatin1(record) << QString::fromUtf8(json) << accepted;
        };
        // A workshop needs id, name and currency as strings, and must be given an object.
        row("workshop complete", "Workshop", R"({"id":"w1","name":"Taller","currency":"EUR"})", true);
        row("workshop without currency", "Workshop", R"({"id":"w1","name":"Taller"})", false);
        row("workshop id as number", "Workshop", R"({"id":1,"name":"Taller","currency":"EUR"})", false);
        row("workshop name null", "Workshop", R"({"id":"w1","name":null,"currency":"EUR"})", false);
        row("workshop given an array", "Workshop", R"([])", false);

        // Summary fields may be absent or null, but the total must be a number and the count a
        // whole one.
        row("summary empty", "WorkshopSummary", R"({})", true);
        row("summary nulls", "WorkshopSummary", R"({"todaySalesTotal":null,"todayTransactions":null})", true);
        row("summary total as text", "WorkshopSummary", R"({"todaySalesTotal":"12"})", false);
        row("summary transactions fractional", "WorkshopSummary", R"({"todayTransactions":2.5})", false);

        // workshop_name may be absent or null, while workshop_id is required as a string.
        row("inventory with null workshop name", "Inventory",
            R"({"id":"i","name":"Main","workshop_id":"w","workshop_name":null})", true);
        row("inventory without workshop name", "Inventory", R"({"id":"i","name":"Main","workshop_id":"w"})", true);
        row("inventory without workshop id", "Inventory", R"({"id":"i","name":"Main"})", false);
        row("inventory workshop id as number", "Inventory", R"({"id":"i","name":"Main","workshop_id":7})", false);
        row("inventory workshop name as number", "Inventory",
            R"({"id":"i","name":"Main","workshop_id":"w","workshop_name":3})", false);

        // Quantity must be a plain integer literal within 64 bits: 3.0 and 1e2 fail though whole,
        // and 18446744073709551615 is out of range. Prices accept integers and fractions but not
        // text.
        row("item only upc", "InventoryItem", R"({"upc":"123"})", true);
        row("item quantity null", "InventoryItem", R"({"quantity":null})", true);
        row("item quantity as text", "InventoryItem", R"({"quantity":"3"})", false);
        row("item quantity fractional", "InventoryItem", R"({"quantity":2.5})", false);
        row("item quantity whole but written as fraction", "InventoryItem", R"({"quantity":3.0})", false);
        row("item quantity with exponent", "InventoryItem", R"({"quantity":1e2})", false);
        row("item quantity beyond 64 bits", "InventoryItem", R"({"quantity":18446744073709551615})", false);
        row("item integral price", "InventoryItem", R"({"price_sell":12})", true);
        row("item fractional price", "InventoryItem", R"({"price_sell":12.5})", true);
        row("item price as text", "InventoryItem", R"({"price_sell":"12.5"})", false);
        row("item name as number", "InventoryItem", R"({"name":5})", false);
        // An empty object is rejected, even though the objects with one key above, such as only
        // upc or a null quantity, pass.
        row("item empty", "InventoryItem", R"({})", false);

        // nextPage may be null, but totalPages and currentPage are required numbers.
        row("pagination without next page", "PaginationInfo", R"({"totalPages":3,"currentPage":3,"nextPage":null})",
            true);
        row("pagination without total", "PaginationInfo", R"({"currentPage":1})", false);
        row("pagination current page null", "PaginationInfo", R"({"totalPages":1,"currentPage":null})", false);
        row("pagination next page as text", "PaginationInfo", R"({"totalPages":3,"currentPage":1,"nextPage":"2"})",
            false);

        // The shared pagination fragment is spliced into each page row through %1. qPrintable's
        // pointer lasts until the end of the statement, and row copies it into a QString before
        // then.
        const char* pagination = R"("pagination":{"totalPages":1,"currentPage":1})";
        row("page of items", "ItemPage", qPrintable(QStringLiteral(R"({"data":[{"upc":"1"}],%1})").arg(pagination)),
            true);
        row("page data not an array", "ItemPage", qPrintable(QStringLiteral(R"({"data":{},%1})").arg(pagination)),
            false);
        // A page fails when data is not an array, when an element is not an object, when the item
        // reader rejects an element, or when pagination is absent.
        row("page element not an object", "ItemPage", qPrintable(QStringLiteral(R"({"data":[3],%1})").arg(pagination)),
            false);
        row("page element invalid", "ItemPage", qPrintable(QStringLiteral(R"({"data":[{}],%1})").arg(pagination)),
            false);
        row("page without pagination", "ItemPage", R"({"data":[]})", false);
    }

    void readerAcceptsOrRejects() {
        QFETCH(QString, record);
        QFETCH(QString, json);
        QFETCH(bool, accepted);
        // at() throws std::out_of_range for a record name not in the table, so a mistyped name
        // fails the row instead of passing it.
        const auto& read = readers().at(record);
        const Json map = Json::parse(json.toStdString());
        if (accepted)
            read(map);
        else
            QVERIFY_THROWS_EXCEPTION(JsonReadError, read(map));
    }

    // Returns the described error, or an empty string when nothing throws, so in that case the
    // comparisons below fail.
    void emptyItemFailsWithInvalidJsonInTheCurrentLanguage() {
        const auto describeFailure = [] {
            try {
                InventoryItem::fromJson(Json::object());
            } catch (const JsonReadError& error) {
                return ErrorText::describe(error);
            }
            return QString();
        };
        // The same failure reads in the language set at call time: en-US gives "Invalid JSON" and
        // es-ES gives "JSON no válido".
        AppLocalizationsResolver::setCurrentLocale(AppLocale::enUS());
        QCOMPARE(describeFailure(), QStringLiteral("Exception: Invalid JSON"));
        AppLocalizationsResolver::setCurrentLocale(AppLocale::esES());
        QCOMPARE(describeFailure(), QStringLiteral("Exception: JSON no válido"));
    }

    void itemWithOnlyUpcTakesDefaults() {
        const auto item = InventoryItem::fromJson(Json::parse(R"({"upc":"8412345678905"})"));
        // With only upc given, the other strings stay empty, quantity is 0 and both prices are
        // zero, with the buy price integral.
        QCOMPARE(item, (InventoryItem{{}, {}, QStringLiteral("8412345678905"), {}, 0, {}, {}}));
        QVERIFY(item.priceBuy.isIntegral());
        QCOMPARE(item.priceSell.toDouble(), 0.0);
    }

    void itemIsWrittenBackWithPricesAsHeldAndWithoutId() {
        const auto item = InventoryItem::fromJson(Json::parse(
            R"({"id":"s1","inventory_id":"i1","upc":"42","name":"Tuerca","quantity":3,"price_buy":12,"price_sell":12.0})"));
        // id is not written, the keys come out in the writer's own order, and each price keeps the
        // kind it was read with: 12 stays 12 and 12.0 stays 12.0.
        QCOMPARE(
            item.toJson().dump(),
            std::string(
                R"({"inventory_id":"i1","name":"Tuerca","upc":"42","quantity":3,"price_buy":12,"price_sell":12.0})"));
    }

    void copyWithReplacesQuantityAndOptionallyUpc() {
        const auto item = InventoryItem::fromJson(Json::parse(
            R"({"id":"s1","inventory_id":"i1","upc":"42","name":"Tuerca","quantity":3,"price_buy":1,"price_sell":2.5})"));
        auto expected = item;
        expected.quantity = 5;
        // copyWith replaces quantity and, when it is given, upc, and keeps every other field as
        // read.
        QCOMPARE(item.copyWith(5), expected);
        expected.upc = QStringLiteral("43");
        QCOMPARE(item.copyWith(5, QStringLiteral("43")), expected);
    }

    void workshopWritesNameAndCurrencyOnly() {
        const auto workshop = Workshop::fromJson(Json::parse(R"({"currency":"EUR","id":"w1","name":"Taller"})"));
        QCOMPARE(workshop, (Workshop{"w1", "Taller", "EUR"}));
        // Only name and currency are written; id is read but left out.
        QCOMPARE(workshop.toJson().dump(), std::string(R"({"name":"Taller","currency":"EUR"})"));
    }

    void pageKeepsOrderAndPagination() {
        const auto page = PaginatedResponse<InventoryItem>::fromJson(Json::parse(R"({"data":[{"upc":"b"},{"upc":"a"}],
                            "pagination":{"totalPages":4,"currentPage":2,"nextPage":3,"prevPage":1}})"),
                                                                     InventoryItem::fromJson);
        // Elements stay in the order sent, b before a, and all four pagination values are read,
        // prevPage included.
        QCOMPARE(page.data.size(), 2);
        QCOMPARE(page.data[0].upc, QStringLiteral("b"));
        QCOMPARE(page.data[1].upc, QStringLiteral("a"));
        QCOMPARE(page.pagination, (PaginationInfo{4, 2, 3, 1}));
    }

    void numberArithmeticKeepsKind_data() {
        QTest::addColumn<JsonNumber>("number");
        QTest::addColumn<qint64>("factor");
        QTest::addColumn<bool>("integral");
        QTest::addColumn<QString>("text");
        // Multiplying by a whole factor keeps the kind. Integral times integer stays integral, and
        // fractional stays fractional, printed with a trailing .0 when whole, as 2.5 × 4 gives
        // 10.0.
        QTest::newRow("integral price") << JsonNumber::integral(12) << qint64(3) << true << QStringLiteral("36");
        QTest::newRow("fractional price")
            << JsonNumber::fractional(2.5) << qint64(4) << false << QStringLiteral("10.0");
        // 0.1 × 3 in double arithmetic is 0.30000000000000004, printed with all the digits needed
        // to read back the same double.
        QTest::newRow("fraction kept") << JsonNumber::fractional(0.1) << qint64(3) << false
                                       << QStringLiteral("0.30000000000000004");
        QTest::newRow("negative") << JsonNumber::integral(-7) << qint64(2) << true << QStringLiteral("-14");
        // 9223372036854775807 × 2 exceeds the 64-bit range, so the product turns fractional; the
        // nearest double is 2^64, printed as 18446744073709551616.0.
        QTest::newRow("overflow turns fractional") << JsonNumber::integral(std::numeric_limits<std::int64_t>::max())
                                                   << qint64(2) << false << QStringLiteral("18446744073709551616.0");
    }

    void numberArithmeticKeepsKind() {
        QFETCH(JsonNumber, number);
        QFETCH(qint64, factor);
        QFETCH(bool, integral);
        QFETCH(QString, text);
        const JsonNumber product = number * factor;
        QCOMPARE(product.isIntegral(), integral);
        QCOMPARE(product.toString(), text);
    }

    void differenceStaysIntegralOnlyWhenBothAre() {
        // Subtraction stays integral only when both operands are; 10 minus a fractional 1 gives a
        // fractional 9.0.
        QVERIFY((JsonNumber::integral(10) - JsonNumber::integral(1)).isIntegral());
        QCOMPARE(JsonNumber::integral(10) - JsonNumber::fractional(1), JsonNumber::fractional(9.0));
    }
};

// Runs the slots without an application object; cleanup still resets the locale after each one.
QTEST_APPLESS_MAIN(InventoryRecordsTest)
#include "test_inventory_records.moc"
