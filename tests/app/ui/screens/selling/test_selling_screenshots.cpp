// Every screen of the Selling section at 500, 800 and 1280 wide inside the signed-in shell, against the fake
// backend: start, client selection, item selection with a cart, payment, and both completions. With
// TALLYVANE_SCREENSHOT_DIR set (scripts/screenshots.sh) each view is saved there as a PNG.

#include "app/backend_fixture.h"
#include "app/signed_in_window.h"
#include "navigation/section_navigator.h"
#include "ui/screens/generic/fetch_screen.h"
#include "ui/screens/selling/payment_screen.h"
#include "ui/screens/selling/sale_success_screen.h"
#include "ui/screens/selling/select_client_screen.h"
#include "ui/screens/selling/selling_inventory_screen.h"
#include "ui/screens/selling/selling_screen.h"
#include "ui/theme/app_theme.h"

#include <QPlainTextEdit>
#include <QtTest>

namespace {

const QByteArray kWorkshops = R"([{"id":"w1","name":"Taller Norte","currency":"EUR"}])";
const QByteArray kSummary = R"({"todaySalesTotal":1284.5,"todayTransactions":17,"lowStockCount":3})";
const QByteArray kInventories = R"([{"id":"i1","name":"Almacén","workshop_id":"w1"},)"
                                R"({"id":"i2","name":"Tienda","workshop_id":"w1"}])";
const QByteArray kClients =
    R"({"data":[{"id":"c1","name":"Ana Ruiz","workshop_id":"w1","email":"ana@example.com","phone":"600 111 222",)"
    R"("payment_method":"CARD"},{"id":"c2","name":"Bruno Díaz","workshop_id":"w1","email":"bruno@example.com"},)"
    R"({"id":"c3","name":"Talleres Carla S.L.","workshop_id":"w1","phone":"912 345 678"}],)"
    R"("pagination":{"totalPages":3,"currentPage":1,"nextPage":2}})";
const QByteArray kItems =
    R"({"data":[)"
    R"({"id":"n1","inventory_id":"i1","upc":"8410001","name":"Tuerca M8","quantity":120,"price_buy":0.1,"price_sell":0.35},)"
    R"({"id":"a1","inventory_id":"i1","upc":"8410002","name":"Arandela plana 8 mm","quantity":4,"price_buy":1,"price_sell":2},)"
    R"({"id":"k1","inventory_id":"i2","upc":"8410003","name":"Llave fija 13","quantity":6,"price_buy":3.5,"price_sell":7.25},)"
    R"({"id":"c1","inventory_id":"i2","upc":"8410004","name":"Cadena 420 x 120","quantity":2,"price_buy":20,"price_sell":34.9},)"
    R"({"id":"p1","inventory_id":"i1","upc":"8410005","name":"Pastillas de freno delanteras","quantity":9,"price_buy":8,"price_sell":15.5}],)"
    R"("pagination":{"totalPages":4,"currentPage":1,"nextPage":2}})";

template <typename Screen> Screen* shown(SectionNavigator* section) {
    Screen* screen = nullptr;
    [section, &screen] {
        QTRY_VERIFY(qobject_cast<Screen*>(section->topPage()));
        screen = qobject_cast<Screen*>(section->topPage());
        QTRY_COMPARE(screen->body(), FetchScreen::Body::content);
    }();
    return screen;
}

} // namespace

class SellingScreenshotsTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { AppTheme::defaultTheme().apply(*qApp); }

    void everyScreen_data() { SignedInWindow::addWidthRows(); }

    void everyScreen() {
        QFETCH(int, width);
        BackendFixture fixture;
        fixture.backend().on("GET", "/workshops", FakeResponse::json(200, kWorkshops));
        fixture.backend().on("GET", "/workshops/w1/summary", FakeResponse::json(200, kSummary));
        fixture.backend().on("GET", "/clients", FakeResponse::json(200, kClients));
        fixture.backend().on("GET", "/inventories", FakeResponse::json(200, kInventories));
        fixture.backend().on("GET", "/workshops/w1/items", FakeResponse::json(200, kItems));
        SignedInWindow shell(fixture, width, 0);
        SectionNavigator* section = shell.section();

        auto* start = shown<SellingScreen>(section);
        QTRY_VERIFY(start->todayTransactions());
        shell.capture(QStringLiteral("selling-start"));

        section->push(QStringLiteral("/selling/client/select"));
        auto* clients = shown<SelectClientScreen>(section);
        QTRY_COMPARE(clients->items().size(), 3);
        shell.capture(QStringLiteral("selling-client"));

        clients->onClientSelected(clients->items().first());
        auto* items = shown<SellingInventoryScreen>(section);
        QTRY_COMPARE(items->items().size(), 5);
        for (int row : {0, 2, 4})
            items->onItemSelected(items->items().at(row));
        items->updateItemQuantity(items->selection().lines().first(), 3);
        shell.capture(QStringLiteral("selling-items"));
        if (width < 640) {
            items->setMobileTab(MobileSellingTab::cart);
            shell.capture(QStringLiteral("selling-items-cart"));
        }

        items->onSale();
        auto* payment = shown<PaymentScreen>(section);
        payment->notes()->setPlainText(QStringLiteral("Entregar con la moto"));
        shell.capture(QStringLiteral("selling-payment"));

        fixture.backend().on("POST", "/sales",
                             FakeResponse::json(201, R"({"id":"3f2a9c10-77b1-4e0b-9d2e-a1b2c3d4e5f6"})"));
        payment->createSale(QStringLiteral("CARD"), QStringLiteral("PAID"), QStringLiteral("Tarjeta"));
        shown<SaleSuccessScreen>(section);
        shell.capture(QStringLiteral("selling-success"));

        // The completion screen took the cart's place: the slip is a new sale from the start.
        section->popToFirst();
        section->push(QStringLiteral("/selling/view"),
                      std::make_shared<const SellingFlowArgs>(QStringLiteral("Seleccionar artículos")));
        auto* again = shown<SellingInventoryScreen>(section);
        QTRY_COMPARE(again->items().size(), 5);
        again->onItemSelected(again->items().at(0));
        again->onSale();
        shown<PaymentScreen>(section)->createSale(std::nullopt, QStringLiteral("PENDING"),
                                                  QStringLiteral("Guardar como albarán"));
        shown<SaleSuccessScreen>(section);
        shell.capture(QStringLiteral("selling-slip"));
    }
};

QTEST_MAIN(SellingScreenshotsTest)
#include "test_selling_screenshots.moc"
