// Every screen of the Inventory section in the signed-in shell at 500, 800 and 1280 wide, against the fake
// backend. With TALLYVANE_SCREENSHOT_DIR set (scripts/screenshots.sh) each view is saved there as a PNG; without it
// the test still checks that every screen comes up with its content and its title bar.

#include "app/backend_fixture.h"
#include "app/signed_in_window.h"
#include "navigation/inventory_routes.h"
#include "navigation/section_navigator.h"
#include "ui/forms/generic_form.h"
#include "ui/screens/generic/fetch_screen.h"
#include "ui/screens/inventory/add_inventory_items_screen.h"
#include "ui/screens/inventory/inventory_item_form.h"
#include "ui/screens/inventory/item_form_screen.h"
#include "ui/screens/inventory/review_inventory_screen.h"
#include "ui/theme/app_theme.h"

#include <QtTest>

namespace {

const QByteArray kInventories = R"([{"id":"i1","name":"Principal","workshop_id":"w1"},)"
                                R"({"id":"i2","name":"Trastienda","workshop_id":"w1"}])";

QByteArray item(const char* id, const char* upc, const char* name, int quantity, const char* buy, const char* sell) {
    return QStringLiteral(R"({"id":"%1","inventory_id":"i1","upc":"%2","name":"%3","quantity":%4,)"
                          R"("price_buy":%5,"price_sell":%6})")
        .arg(QLatin1String(id), QLatin1String(upc), QString::fromUtf8(name))
        .arg(quantity)
        .arg(QLatin1String(buy), QLatin1String(sell))
        .toUtf8();
}

const QList<QByteArray> kStored{
    item("s1", "8412345000010", "Tornillo hexagonal M6 x 30", 120, "0.08", "0.25"),
    item("s2", "8412345000027", "Tuerca autoblocante M6", 85, "0.05", "0.15"),
    item("s3", "8412345000034", "Arandela plana 6 mm", 300, "0.02", "0.06"),
    item("s4", "8412345000041", "Llave combinada 13 mm", 4, "6.40", "12.90"),
    item("s5", "8412345000058", "Cinta americana 50 m", 12, "3.10", "6.50"),
};

InventoryItem counted(const QByteArray& json, std::int64_t quantity) {
    return InventoryItem::fromJson(nlohmann::json::parse(json.toStdString())).copyWith(quantity);
}

} // namespace

class InventoryScreenshotsTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { AppTheme::defaultTheme().apply(*qApp); }

    void everyScreen_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("500") << 500;
        QTest::newRow("800") << 800;
        QTest::newRow("1280") << 1280;
    }

    void everyScreen() {
        QFETCH(int, width);
        BackendFixture fixture;
        fixture.backend().on("GET", "/inventories", FakeResponse::json(200, kInventories));
        const QByteArray page =
            "{\"data\":[" + kStored.join(',') +
            "],\"pagination\":{\"totalPages\":3,\"currentPage\":1,\"nextPage\":2,\"prevPage\":null}}";
        fixture.backend().on("GET", "/inventories/i1/items?page=1", FakeResponse::json(200, page));
        fixture.backend().on(
            "GET", "/inventories/i1/items?page=2",
            FakeResponse::json(200, R"({"data":[],)"
                                    R"("pagination":{"totalPages":3,"currentPage":2,"nextPage":3,"prevPage":1}})"));
        fixture.backend().on(
            "GET", "/inventories/i1/items?page=3",
            FakeResponse::json(200, R"({"data":[],)"
                                    R"("pagination":{"totalPages":3,"currentPage":3,"nextPage":null,"prevPage":2}})"));
        fixture.backend().on("GET", "/inventories/i1/items?upc=8412345000010", FakeResponse::json(200, kStored.at(0)));
        m_shell = std::make_unique<SignedInWindow>(fixture, width, 1);
        m_section = m_shell->section();
        QVERIFY(m_section);

        shootFetchScreen(QStringLiteral("inventory-home"));
        push(InventoryRoutes::create,
             std::make_shared<const CreateInventoryArgs>(QStringLiteral("Crear inventario"), QStringLiteral("w1")));
        shoot(QStringLiteral("inventory-create"));
        m_section->popToFirst();

        auto* booking = qobject_cast<AddInventoryItemsScreen*>(
            push(InventoryRoutes::add, std::make_shared<const BaseArgs>(QStringLiteral("Principal"),
                                                                        QStringLiteral("i1"), QStringLiteral("w1"))));
        booking->addToList(counted(kStored.at(0), 24));
        booking->addToList(counted(kStored.at(3), 2));
        InventoryItem fresh = counted(kStored.at(4), 6);
        fresh.id.clear();
        booking->addToList(fresh);
        shoot(QStringLiteral("inventory-add-items"));

        auto edit = std::make_shared<FormArgs<InventoryItem>>(QStringLiteral("Principal"), QStringLiteral("i1"),
                                                              QStringLiteral("w1"));
        edit->item = booking->pendingList().first();
        auto* form = qobject_cast<ItemFormScreen*>(push(InventoryRoutes::formEdit, edit));
        QTRY_VERIFY(form->itemForm() && form->itemForm()->isLocked());
        shoot(QStringLiteral("inventory-item-form"));
        m_section->popToFirst();

        push(InventoryRoutes::view,
             std::make_shared<const BaseArgs>(QStringLiteral("Principal"), QStringLiteral("i1")));
        shootFetchScreen(QStringLiteral("inventory-manage-items"));
        m_section->popToFirst();

        auto* review = qobject_cast<ReviewInventoryScreen*>(
            push(InventoryRoutes::review,
                 std::make_shared<const BaseArgs>(QStringLiteral("Principal"), QStringLiteral("i1"))));
        review->addToList(counted(kStored.at(0), 118));
        review->addToList(counted(kStored.at(1), 85));
        InventoryItem unknown = counted(kStored.at(2), 3);
        unknown.id = unknown.upc = unknown.name = QStringLiteral("8499999000017");
        review->addToList(unknown);
        shoot(QStringLiteral("inventory-review"));

        auto countForm = std::make_shared<FormArgs<InventoryItem>>(QStringLiteral("Principal"), QStringLiteral("i1"));
        countForm->item = review->pendingList().first();
        push(InventoryRoutes::reviewFormEdit, countForm);
        shootFetchScreen(QStringLiteral("inventory-review-form"));
        m_section->maybePop();

        auto differences = std::make_shared<ReviewDifferencesArgs>(QStringLiteral("Diferencias de inventario"));
        differences->inventoryId = QStringLiteral("i1");
        differences->reviewedItems = review->pendingList();
        push(InventoryRoutes::differences, differences);
        shootFetchScreen(QStringLiteral("inventory-differences"));
        m_section->maybePop();

        QList<InventoryItem> all;
        for (const QByteArray& stored : kStored)
            all.append(counted(stored, InventoryItem::fromJson(nlohmann::json::parse(stored.toStdString())).quantity));
        auto none = std::make_shared<ReviewDifferencesArgs>(QStringLiteral("Diferencias de inventario"));
        none->inventoryId = QStringLiteral("i1");
        none->reviewedItems = all;
        push(InventoryRoutes::differences, none);
        shootFetchScreen(QStringLiteral("inventory-no-differences"));

        m_section = nullptr;
        m_shell.reset();
    }

private:
    QWidget* push(const QString& route, std::shared_ptr<const BaseArgs> args) {
        QWidget* page = m_section->push(route, std::move(args));
        [page] { QVERIFY(page); }();
        return page;
    }

    void shootFetchScreen(const QString& name) {
        auto* screen = qobject_cast<FetchScreen*>(m_section->topPage());
        QVERIFY(screen);
        QTRY_COMPARE(screen->body(), FetchScreen::Body::content);
        shoot(name);
    }

    void shoot(const QString& name) {
        // Two turns of the event loop: the page's own set-up, then the shell's title after the frame.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        m_shell->capture(name);
        // A white title bar along the top right, the screen's own (narrow) or the shell's (wide).
        const QImage image = m_shell->window().grab().toImage();
        QCOMPARE(image.pixelColor(m_shell->width() - 4, 4), QColor::fromRgba(AppTheme::surface));
    }

    std::unique_ptr<SignedInWindow> m_shell;
    SectionNavigator* m_section = nullptr;
};

QTEST_MAIN(InventoryScreenshotsTest)
#include "test_inventory_screenshots.moc"
