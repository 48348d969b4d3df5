// The stored items of an inventory page by page against the fake backend: columns and formatted prices, the search
// over the page on screen, the empty text and a failed page.

#include "inventory_section.h"
#include "navigation/inventory_routes.h"
#include "ui/components/controls/app_search_bar.h"
#include "ui/components/tables/pagination_controls.h"
#include "ui/components/tables/searchable_table.h"
#include "ui/screens/inventory/manage_inventory_items_screen.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// Path of the items of inventory i1, the id that open() pushes; every answer and request check in
// these tests uses it.
const QByteArray kItems = "/inventories/i1/items";

// Wraps a JSON array in the paged body that the fake backend returns: nextPage is null on the last
// page and prevPage is null on the first. For example, page(kFirst, 1, 3) gives totalPages 3,
// currentPage 1, nextPage 2 and prevPage null.
QByteArray page(const QByteArray& data, int current, int total) {
    return "{\"data\":" + data + ",\"pagination\":{\"totalPages\":" + QByteArray::number(total) +
           ",\"currentPage\":" + QByteArray::number(current) +
           ",\"nextPage\":" + (current < total ? QByteArray::number(current + 1) : QByteArray("null")) +
           ",\"prevPage\":" + (current > 1 ? QByteArray::number(current - 1) : QByteArray("null")) + "}}";
}

// Two stored items: s1 has quantity 12 and whole or one-decimal prices, and s2 has quantity 0 and
// a sell price with three decimals.
const QByteArray kFirst = R"([{"id":"s1","inventory_id":"i1","upc":"8400","name":"Tornillo M4","quantity":12,)"
                          R"("price_buy":2,"price_sell":3.5},)"
                          R"({"id":"s2","inventory_id":"i1","upc":"7700","name":"Tuerca","quantity":0,)"
                          R"("price_buy":0.1,"price_sell":12.345}])";

// Pushes the inventory view with title "Principal" and id "i1", then waits until the body shows
// content. The wait runs inside a void lambda because QTRY_COMPARE returns from the enclosing
// function on failure, which would not compile in a function that returns a pointer.
ManageInventoryItemsScreen* open(InventorySection& section) {
    section.navigator->push(InventoryRoutes::view,
                            std::make_shared<const BaseArgs>(QStringLiteral("Principal"), QStringLiteral("i1")));
    auto* screen = section.top<ManageInventoryItemsScreen>();
    [screen] { QTRY_COMPARE(screen->body(), FetchScreen::Body::content); }();
    return screen;
}

// Reads one row as display strings across every column of the table's model, so a comparison sees
// each value as the screen formats it.
QStringList row(const SearchableTable<InventoryItem>* table, int index) {
    QStringList cells;
    const QAbstractItemModel* model = table->dataView()->model();
    for (int column = 0; column < model->columnCount(); ++column)
        cells.append(model->index(index, column).data().toString());
    return cells;
}

} // namespace

class ManageInventoryItemsTest final : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs the account currency with the first row's cells. With "XYZ" the prices come
    // out as plain numbers, 2 and 3.5, with no symbol and no fixed two decimals.
    void showsThePageWithPricesInTheWorkshopCurrency_data() {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QStringList>("first");
        QTest::newRow("euro") << "EUR" << QStringList{"Tornillo M4", "8400", "12", "€2.00", "€3.50"};
        QTest::newRow("dollar") << "USD" << QStringList{"Tornillo M4", "8400", "12", "$2.00", "$3.50"};
        QTest::newRow("a currency the application cannot show")
            << "XYZ" << QStringList{"Tornillo M4", "8400", "12", "2", "3.5"};
    }

    void showsThePageWithPricesInTheWorkshopCurrency() {
        QFETCH(QString, currency);
        QFETCH(QStringList, first);
        BackendFixture fixture;
        // on() answers every GET to the path, whatever page is asked for.
        fixture.backend().on("GET", kItems, FakeResponse::json(200, page(kFirst, 1, 1)));
        InventorySection section(fixture, {.currency = currency, .inventories = "[]"});
        ManageInventoryItemsScreen* screen = open(section);
        // The first load asks only for page 1.
        QCOMPARE(fixture.backend().requestsTo("GET", kItems).first().query, QByteArray("page=1"));
        QCOMPARE(row(screen->table(), 0), first);
        // Column 3 is the buy-price column, after name, UPC and quantity.
        QCOMPARE(screen->table()->dataView()->model()->headerData(3, Qt::Horizontal).toString(),
                 QStringLiteral("Precio de compra"));
        // The hint shows once the box has the focus; the reader gets it as the description.
        QCOMPARE(screen->table()->searchBar()->findChild<QLineEdit*>()->accessibleDescription(),
                 QStringLiteral("Nombre / Código de barras"));
        // When totalPages is 1, the pagination controls stay hidden.
        QVERIFY(!screen->table()->paginationControls()->isVisibleTo(screen));
    }

    void searchFiltersThePageByNameOrUpc() {
        BackendFixture fixture;
        // A total of three pages makes the controls visible, while the search runs over the page
        // already on screen.
        fixture.backend().on("GET", kItems, FakeResponse::json(200, page(kFirst, 1, 3)));
        InventorySection section(fixture, {.inventories = "[]"});
        ManageInventoryItemsScreen* screen = open(section);
        // "TUER" matches "Tuerca" whatever its case, so only one row is left.
        screen->applyFilter(QStringLiteral("TUER"));
        QCOMPARE(screen->table()->rows().size(), 1);
        // "840" matches the start of UPC "8400", which leaves s1.
        screen->applyFilter(QStringLiteral("840"));
        QCOMPARE(screen->table()->rows().first().name, QStringLiteral("Tornillo M4"));
        // When nothing matches, the table shows its empty text, yet the pagination controls stay
        // visible to the screen.
        screen->applyFilter(QStringLiteral("nada"));
        QVERIFY(screen->table()->showsEmptyText());
        QCOMPARE(screen->table()->emptyLabel()->text(), QStringLiteral("No hay artículos"));
        QTRY_VERIFY(screen->table()->paginationControls()->isVisibleTo(screen));
    }

    void anEmptyInventoryAndAFailedPage() {
        BackendFixture fixture;
        // The queued empty page answers the first load, and the 500 set with on() answers the
        // later request for page 2.
        fixture.backend().enqueue("GET", kItems, FakeResponse::json(200, page("[]", 1, 1)));
        fixture.backend().on("GET", kItems, FakeResponse::json(500, R"({"message":"caído"})"));
        InventorySection section(fixture, {.inventories = "[]"});
        ManageInventoryItemsScreen* screen = open(section);
        QVERIFY(screen->table()->showsEmptyText());
        // Page 2 fails. The error message joins its prefix to the backend's message, the body
        // returns to content instead of an error view, and the item list stays empty.
        screen->onPageChanged(2);
        QTRY_COMPARE(fixture.messages().texts(), QStringList{QStringLiteral("Error al obtener artículos: caído")});
        QTRY_COMPARE(screen->body(), FetchScreen::Body::content);
        QVERIFY(screen->items().isEmpty());
    }
};

QTEST_MAIN(ManageInventoryItemsTest)
#include "test_manage_inventory_items.moc"
