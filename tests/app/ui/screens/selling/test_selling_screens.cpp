// The Selling section against the fake backend: the start screen's figures, choosing a client, building the cart
// by tap and by scanner, payment through the till's journal with its failures, and the completion screen.

#include "app/backend_fixture.h"
#include "l10n/app_localizations_resolver.h"
#include "navigation/app_routes.h"
#include "navigation/section_navigator.h"
#include "services/api/client_service.h"
#include "services/journal/operation_journal.h"
#include "state/account_config_state.h"
#include "state/navigation_state.h"
#include "state/state_registry.h"
#include "ui/components/controls/accessible_controls.h"
#include "ui/components/controls/app_badge.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/controls/app_search_bar.h"
#include "ui/components/tables/searchable_table.h"
#include "ui/components/tables/table_data_view.h"
#include "ui/screens/invoices/invoice_pdf_screen.h"
#include "ui/screens/selling/checkout_scan_catcher.h"
#include "ui/screens/selling/payment_method_section.h"
#include "ui/screens/selling/payment_screen.h"
#include "ui/screens/selling/quantity_stepper.h"
#include "ui/screens/selling/sale_breakdown.h"
#include "ui/screens/selling/sale_success_screen.h"
#include "ui/screens/selling/select_client_screen.h"
#include "ui/screens/selling/selling_client_context.h"
#include "ui/screens/selling/selling_confirm_selection.h"
#include "ui/screens/selling/selling_inventory_mobile_tab_switcher.h"
#include "ui/screens/selling/selling_inventory_screen.h"
#include "ui/screens/selling/selling_label.h"
#include "ui/screens/selling/selling_screen.h"
#include "ui/screens/selling/waiting_client_list.h"

#include <algorithm>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <nlohmann/json.hpp>

using namespace std::chrono_literals;

namespace {

const QByteArray kSummary = R"({"todaySalesTotal":12.5,"todayTransactions":3,"lowStockCount":1})";
const QByteArray kInventories = R"([{"id":"i1","name":"Almacén","workshop_id":"w1"},)"
                                R"({"id":"i2","name":"Tienda","workshop_id":"w1"}])";
const QByteArray kClients =
    R"({"data":[{"id":"c1","name":"Ana Ruiz","workshop_id":"w1","email":"ana@example.com","payment_method":"CARD"},)"
    R"({"id":"c2","name":"Bruno","workshop_id":"w1","email":"bruno@example.com","phone":"600"},)"
    R"({"id":"c3","name":"Carla","workshop_id":"w1","email":"mariana@example.com"}],)"
    R"("pagination":{"totalPages":1,"currentPage":1}})";

QByteArray itemJson(const char* id, const char* inventory, const char* upc, const char* name, int stock,
                    const char* price) {
    return QStringLiteral(R"({"id":"%1","inventory_id":"%2","upc":"%3","name":"%4","quantity":%5,)"
                          R"("price_buy":1,"price_sell":%6})")
        .arg(QLatin1String(id), QLatin1String(inventory), QLatin1String(upc), QString::fromUtf8(name))
        .arg(stock)
        .arg(QLatin1String(price))
        .toUtf8();
}

const QByteArray kNut = itemJson("n1", "i1", "8410001", "Tuerca M8", 3, "0.35");
const QByteArray kWasher = itemJson("a1", "i2", "8410002", "Arandela", 0, "2");
const QByteArray kKey = itemJson("k1", "i1", "8410003", "Llave fija", 5, "7.25");

QByteArray page(const QList<QByteArray>& items, int current = 1, int total = 1) {
    QByteArray body = "{\"data\":[";
    for (int i = 0; i < items.size(); ++i)
        body += (i ? "," : "") + items.at(i);
    body += QStringLiteral(R"(],"pagination":{"totalPages":%1,"currentPage":%2%3}})")
                .arg(total)
                .arg(current)
                .arg(current < total ? QStringLiteral(R"(,"nextPage":%1)").arg(current + 1) : QString())
                .toUtf8();
    return body;
}

// Types into a search box as a person does, replacing what it held.
void search(AppSearchBar* bar, const QString& text) {
    bar->input()->selectAll();
    QTest::keyClick(bar->input(), Qt::Key_Backspace);
    QTest::keyClicks(bar->input(), text);
}

// The queries of the GET requests to `path`, in the order received.
QList<QByteArray> queries(const FakeBackend& backend, const QByteArray& path) {
    QList<QByteArray> asked;
    for (const FakeRequest& request : backend.requestsTo("GET", path))
        asked.append(request.query);
    return asked;
}

nlohmann::json bodyOf(const FakeRequest& request) {
    return nlohmann::json::parse(request.body.toStdString());
}

OperationJournal& journal() {
    return StateRegistry::instance().get<OperationJournal>();
}

// Enters a batch of new clients of w1 while the backend answers it with `answer`; the batch's journal entry.
QString enterClients(FakeBackend& backend, const QStringList& names, const FakeResponse& answer) {
    backend.on("POST", "/clients", answer);
    QList<Client> batch;
    for (const QString& name : names)
        batch.append({QStringLiteral("temp-%1").arg(batch.size()), name, {}, {}, QStringLiteral("w1")});
    QCoro::waitFor(ClientService::instance().addClients(batch));
    return journal().entries().last().id;
}

const FakeResponse kUnreachable = FakeResponse::json(503, R"({"message":"sin servicio"})");

// What the section starts with: workshop w1 in euros and its figures, unless told otherwise.
struct Start {
    bool workshop = true;
    QString currency = QStringLiteral("EUR");
    FakeResponse summary = FakeResponse::json(200, kSummary);
};

// The Selling section in a window of the given width, signed in.
struct Selling {
    Selling(BackendFixture& fixture, int width, const Start& start = {}) : m_fixture(fixture) {
        AppLocalizationsResolver::setCurrentLocale(AppLocale::esES());
        fixture.storeSession();
        fixture.openJournal();
        if (start.workshop) {
            fixture.store().set(QStringLiteral("selected_workshop_id"), QStringLiteral("w1"));
            fixture.store().set(QStringLiteral("selected_workshop_name"), QStringLiteral("Taller Norte"));
            fixture.store().set(QStringLiteral("selected_currency"), start.currency);
        } else {
            fixture.backend().on("GET", "/workshops", FakeResponse::json(200, "[]"));
        }
        fixture.backend().on("GET", "/workshops/w1/summary", start.summary);
        fixture.backend().on("GET", "/inventories", FakeResponse::json(200, kInventories));
        fixture.backend().on("GET", "/workshops/w1/items", FakeResponse::json(200, page({kNut, kWasher, kKey})));
        // A tap on the washer, listed without stock, asks about it again.
        fixture.backend().on("GET", "/workshops/w1/items?upc=8410002", FakeResponse::json(200, kWasher));
        fixture.backend().on("GET", "/clients", FakeResponse::json(200, kClients));
        QTRY_VERIFY(StateRegistry::instance().get<AccountConfigState>().isReady());
        NavigationState& navigation = StateRegistry::instance().get<NavigationState>();
        navigator = AppRoutes::buildPage(0, navigation.navigatorKey(0));
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(navigator);
        window.resize(width, 760);
        window.show();
        window.activateWindow();
        // Shortcuts work in the active window only.
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    // The screen on top once it is there and shows its content; null when another one stays on top.
    template <typename Screen> Screen* top() const {
        Screen* screen = nullptr;
        [this, &screen] {
            QTRY_VERIFY(qobject_cast<Screen*>(navigator->topPage()));
            screen = qobject_cast<Screen*>(navigator->topPage());
            QTRY_COMPARE(screen->body(), FetchScreen::Body::content);
        }();
        return screen;
    }
    template <typename W> W* find(const char* name) const {
        return navigator->topPage()->findChild<W*>(QString::fromLatin1(name));
    }
    QString text(const char* name) const { return find<SellingLabel>(name)->fullText(); }
    void press(const char* name) const { find<QAbstractButton>(name)->click(); }
    // A cashier's key, pressed once its button is on screen: a new body shows on the next turn of the event loop.
    void key(Qt::Key key, const char* button) {
        [this, button] {
            QTRY_VERIFY(find<QAbstractButton>(button));
            QTRY_VERIFY(find<QAbstractButton>(button)->isVisible());
        }();
        QTest::keyClick(&window, key);
    }

    SellingInventoryScreen* openItems(SellingFlowArgs args = SellingFlowArgs(QStringLiteral("Seleccionar artículos"))) {
        navigator->push(QStringLiteral("/selling/view"), std::make_shared<const SellingFlowArgs>(std::move(args)));
        auto* screen = top<SellingInventoryScreen>();
        [this, screen] {
            QTRY_COMPARE(screen->items().size(), 3);
            QTRY_COMPARE(catalog()->rows(), 3);
            QTRY_VERIFY(catalog()->isVisible());
        }();
        return screen;
    }
    TableDataView* catalog() const { return find<SearchableTable<InventoryItem>>("catalogTable")->dataView(); }
    void tapCatalogRow(int row) const {
        const QRect cell = catalog()->visualRect(catalog()->model()->index(row, 0));
        // QTest moves its clock past the double-click interval after each release: two taps are no double click.
        QTest::mouseClick(catalog()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // The reader's keys, 10 ms apart, into whatever has the focus.
    void scan(SellingInventoryScreen* screen, const QString& code) {
        // A read starts well after whatever was typed before it.
        m_now = std::chrono::steady_clock::now() + 200ms;
        screen->scanCatcher()->setClock([this] { return m_now += 10ms; });
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
        for (const QChar c : code)
            QTest::keyClick(target, c.toLatin1());
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_Return);
    }
    // Keys from here on come as a person types them, each well after the one before: none ends a read.
    void typeByHand(SellingInventoryScreen* screen) {
        screen->scanCatcher()->setClock([this] { return m_now += 200ms; });
    }
    QLineEdit* searchBox() const { return find<SearchableTable<InventoryItem>>("catalogTable")->searchBar()->input(); }
    QString cart(SellingInventoryScreen* screen) const {
        QStringList lines;
        for (const SelectedInventoryItem& line : screen->selection().lines())
            lines.append(line.item.upc + u'x' + QString::number(line.quantity));
        return lines.join(u' ');
    }

    BackendFixture& m_fixture;
    std::chrono::steady_clock::time_point m_now = std::chrono::steady_clock::now();
    QWidget window;
    SectionNavigator* navigator;
};

} // namespace

Q_DECLARE_METATYPE(FakeResponse)

class SellingScreensTest final : public QObject {
    Q_OBJECT

private slots:
    // As the application has them: Enter presses a focused button.
    void initTestCase() { AccessibleControls::install(*qApp); }

    void startFigures_data() {
        QTest::addColumn<bool>("workshop");
        QTest::addColumn<QByteArray>("currency");
        QTest::addColumn<FakeResponse>("summary");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<bool>("lowStockInRed");
        const QString dash(QChar(0x2014));
        QTest::newRow("figures") << true << QByteArray("EUR") << FakeResponse::json(200, kSummary)
                                 << QStringList{"€12.50", "3", "1"} << true;
        QTest::newRow("reply without the keys")
            << true << QByteArray("USD") << FakeResponse::json(200, "{}") << QStringList{"$0.00", "0", "0"} << false;
        QTest::newRow("failed summary") << true << QByteArray("EUR") << FakeResponse::json(500, "{}")
                                        << QStringList{"€0.00", "0", "0"} << false;
        QTest::newRow("currency outside the table")
            << true << QByteArray("MXN") << FakeResponse::json(200, kSummary) << QStringList{"12.50", "3", "1"} << true;
        QTest::newRow("no workshop") << false << QByteArray() << FakeResponse::json(200, kSummary)
                                     << QStringList{dash, dash, dash} << false;
    }

    void startFigures() {
        QFETCH(bool, workshop);
        QFETCH(QByteArray, currency);
        QFETCH(FakeResponse, summary);
        BackendFixture fixture;
        Selling selling(fixture, 800, {workshop, QString::fromLatin1(currency), summary});
        auto* screen = selling.top<SellingScreen>();
        QTRY_VERIFY(!workshop || screen->todayTransactions());
        QFETCH(QStringList, cells);
        QCOMPARE((QStringList{selling.text("todaySalesValue"), selling.text("todayTransactionsValue"),
                              selling.text("lowStockValue")}),
                 cells);
        const QColor lowStock = selling.find<SellingLabel>("lowStockValue")->palette().color(QPalette::WindowText);
        QFETCH(bool, lowStockInRed);
        QCOMPARE(lowStock == QColor::fromRgba(AppTheme::error), lowStockInRed);
        QCOMPARE(fixture.backend().requestsTo("GET", "/workshops/w1/summary").size(), workshop ? 1 : 0);
        QVERIFY(selling.find<AppButton>("spotClientButton")->isEnabled());
    }

    void startScreenOpensBothWays() {
        BackendFixture fixture;
        Selling selling(fixture, 800);
        selling.top<SellingScreen>();
        QCOMPARE(selling.find<AppButton>("selectClientButton")->text(), QStringLiteral("Seleccionar cliente"));
        selling.press("selectClientButton");
        QVERIFY(selling.top<SelectClientScreen>());
        selling.navigator->maybePop();
        selling.press("spotClientButton");
        auto* items = selling.top<SellingInventoryScreen>();
        QCOMPARE(items->args().title, QStringLiteral("Seleccionar artículos"));
        QCOMPARE(selling.text("clientContextTitle"), QStringLiteral("Cliente al contado"));
        QCOMPARE(selling.text("clientContextSubtitle"), QStringLiteral("Efectivo"));
        QVERIFY(!items->flowArgs().clientId);
    }

    void clientSelectionSearchesThePageAndCarriesTheClient() {
        BackendFixture fixture;
        Selling selling(fixture, 800);
        selling.navigator->push(QStringLiteral("/selling/client/select"));
        auto* screen = selling.top<SelectClientScreen>();
        QTRY_COMPARE(screen->items().size(), 3);
        const QList<FakeRequest> asked = fixture.backend().requestsTo("GET", "/clients");
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().query, QByteArray("workshop_id=w1&page=1"));
        auto* table = selling.find<SearchableTable<Client>>("clientTable");
        QCOMPARE(table->dataView()->cellText(0, 2), QStringLiteral("-"));
        QCOMPARE(table->dataView()->cellText(1, 2), QStringLiteral("600"));
        QCOMPARE(table->searchBar()->input()->accessibleDescription(),
                 QStringLiteral("Nombre / Correo electrónico / Teléfono"));

        // ANA: the name Ana Ruiz and the e-mail of Carla.
        search(table->searchBar(), QStringLiteral("ANA"));
        QCOMPARE(table->rows().size(), 2);
        search(table->searchBar(), QStringLiteral("zzz"));
        QVERIFY(table->showsEmptyText());
        QCOMPARE(table->emptyLabel()->text(), QStringLiteral("No hay clientes"));
        search(table->searchBar(), QString());
        // The emptied box lists the workshop's clients again, once the typing pauses.
        QTRY_COMPARE(fixture.backend().requestsTo("GET", "/clients").size(), 2);
        QCOMPARE(fixture.backend().requestsTo("GET", "/clients").last().query, QByteArray("workshop_id=w1&page=1"));
        QTRY_VERIFY(!screen->isLoading());

        screen->onClientSelected(screen->items().at(0));
        auto* items = selling.top<SellingInventoryScreen>();
        QCOMPARE(items->flowArgs().clientId, QStringLiteral("c1"));
        QCOMPARE(selling.text("clientContextTitle"), QStringLiteral("Ana Ruiz"));
        QCOMPARE(selling.text("clientContextSubtitle"), QStringLiteral("Tarjeta"));
        // Back: the same page, nothing loaded again.
        selling.press("changeClientButton");
        QCOMPARE(selling.navigator->topPage(), screen);
        QCOMPARE(fixture.backend().requestsTo("GET", "/clients").size(), 2);
    }

    void clientSelectionWithoutClientsOrWorkshop_data() {
        QTest::addColumn<bool>("workshop");
        QTest::addColumn<QString>("message");
        QTest::newRow("no clients") << true << "No hay clientes";
        QTest::newRow("no workshop") << false << "No se ha seleccionado taller";
    }

    void clientSelectionWithoutClientsOrWorkshop() {
        QFETCH(bool, workshop);
        BackendFixture fixture;
        Selling selling(fixture, 800, {workshop});
        fixture.backend().on("GET", "/clients",
                             FakeResponse::json(200, R"({"data":[],"pagination":{"totalPages":1,"currentPage":1}})"));
        selling.navigator->push(QStringLiteral("/selling/client/select"));
        selling.top<SelectClientScreen>();
        QFETCH(QString, message);
        QCOMPARE(selling.text("selectClientMessage"), message);
        QVERIFY(!selling.find<QWidget>("clientTable")->isVisible());
        QCOMPARE(fixture.backend().requestsTo("GET", "/clients").size(), workshop ? 1 : 0);
        // The walk-in sale is still one press away.
        selling.press("spotClientButton");
        QVERIFY(selling.top<SellingInventoryScreen>());
        QVERIFY(!selling.top<SellingInventoryScreen>()->flowArgs().clientId);
    }

    void aClientWaitingInTheJournalIsOfferedAndTheSaleWaitsForTheirBatch() {
        BackendFixture fixture;
        Selling selling(fixture, 1280);
        // The backend can not be reached: the batch waits in the journal and no page of clients comes.
        fixture.backend().on("GET", "/clients", kUnreachable);
        const QString batch =
            enterClients(fixture.backend(), {QStringLiteral("Ana Nueva"), QStringLiteral("Bruno Nuevo")}, kUnreachable);
        selling.navigator->push(QStringLiteral("/selling/client/select"));
        auto* screen = selling.top<SelectClientScreen>();
        QTRY_COMPARE(fixture.backend().requestsTo("GET", "/clients").size(), 1);
        const QList<AppButton*> offered = screen->findChildren<AppButton*>(QStringLiteral("waitingClientButton"));
        QCOMPARE(offered.size(), 2);
        QCOMPARE(offered.at(1)->text(), QStringLiteral("Bruno Nuevo"));
        QCOMPARE(offered.at(1)->accessibleDescription(), QStringLiteral("Pendiente de enviar"));
        QCOMPARE(screen->findChild<AppBadge*>(QStringLiteral("waitingClientBadge"))->text(),
                 QStringLiteral("Pendiente de enviar"));
        QTRY_VERIFY(offered.at(1)->isVisible());
        // The waiting clients are there: no word of there being none.
        QVERIFY(!selling.find<QWidget>("selectClientMessage")->isVisible());

        offered.at(1)->click();
        auto* items = selling.top<SellingInventoryScreen>();
        QCOMPARE(items->flowArgs().clientId, JournalEntry::placeholderFor(batch, 1));
        QCOMPARE(selling.text("clientContextTitle"), QStringLiteral("Bruno Nuevo"));
        QTRY_COMPARE(selling.catalog()->rows(), 3);
        selling.tapCatalogRow(0);
        selling.press("proceedToSale");
        selling.top<PaymentScreen>();
        selling.press("confirmPayment");
        QVERIFY(!selling.top<SaleSuccessScreen>()->isStored());
        // The sale waits for the batch and names the client by their place in it.
        const JournalEntry sale = journal().entries().last();
        QCOMPARE(sale.intent.kind, QStringLiteral("sale"));
        QCOMPARE(sale.intent.dependsOn, std::optional<QString>(batch));
        QCOMPARE(nlohmann::json::parse(sale.intent.body.toStdString())["client_id"],
                 JournalEntry::placeholderFor(batch, 1).toStdString());
        QVERIFY(fixture.backend().requestsTo("POST", "/sales").isEmpty());

        fixture.backend().on("POST", "/clients",
                             FakeResponse::json(201, R"([{"id":"c-10","name":"Ana Nueva"},)"
                                                     R"({"id":"c-11","name":"Bruno Nuevo"}])"));
        fixture.backend().on("POST", "/sales", FakeResponse::json(201, R"({"id":"s-1"})"));
        journal().retryNow(sale.id);
        QTRY_COMPARE(journal().entry(sale.id)->state, JournalState::stored);
        QCOMPARE(bodyOf(fixture.backend().requestsTo("POST", "/sales").first())["client_id"], "c-11");
    }

    void aWaitingClientWhoseBatchIsStoredMeanwhileIsListedByTheBackend() {
        BackendFixture fixture;
        Selling selling(fixture, 800);
        const QString batch = enterClients(fixture.backend(), {QStringLiteral("Ana Nueva")}, kUnreachable);
        selling.navigator->push(QStringLiteral("/selling/client/select"));
        auto* screen = selling.top<SelectClientScreen>();
        QTRY_COMPARE(screen->items().size(), 3);
        auto* waiting = screen->findChild<WaitingClientList*>(QStringLiteral("waitingClientList"));
        QCOMPARE(waiting->clients().size(), 1);
        QTRY_VERIFY(waiting->isVisible());
        // The search narrows them as it narrows the workshop's clients.
        auto* search = selling.find<SearchableTable<Client>>("clientTable")->searchBar()->findChild<QLineEdit*>();
        QTest::keyClicks(search, QStringLiteral("zz"));
        QVERIFY(waiting->clients().isEmpty());
        QTest::keyClick(search, Qt::Key_Backspace);
        QTest::keyClick(search, Qt::Key_Backspace);
        QTest::keyClicks(search, QStringLiteral("NUEVA"));
        QCOMPARE(waiting->clients().size(), 1);
        search->selectAll();
        QTest::keyClick(search, Qt::Key_Backspace);

        fixture.backend().on("POST", "/clients", FakeResponse::json(201, R"([{"id":"c-10","name":"Ana Nueva"}])"));
        journal().retryNow(batch);
        QTRY_VERIFY(waiting->clients().isEmpty());
        QVERIFY(!waiting->isVisible());
        QTRY_COMPARE(fixture.backend().requestsTo("GET", "/clients").size(), 2);
    }

    void catalogHasAChipPerInventoryAndTapsAddOnce() {
        BackendFixture fixture;
        Selling selling(fixture, 1280);
        SellingInventoryScreen* screen = selling.openItems();
        QCOMPARE(fixture.backend().requestsTo("GET", "/inventories").first().query, QByteArray("workshop_id=w1"));
        auto* table = selling.find<SearchableTable<InventoryItem>>("catalogTable");
        QCOMPARE(table->chips().size(), 3);
        QCOMPARE(table->chips().at(2)->text(), QStringLiteral("Tienda"));
        QCOMPARE(selling.catalog()->cellText(0, 3), QStringLiteral("€0.35"));
        table->chips().at(2)->click();
        QCOMPARE(table->rows().size(), 1);
        table->chips().at(0)->click();

        selling.tapCatalogRow(0);
        selling.tapCatalogRow(0);
        QCOMPARE(selling.cart(screen), QStringLiteral("8410001x1"));
        QCOMPARE(fixture.messages().texts().last(), QStringLiteral("Tuerca M8 ya está en su selección"));
        QCOMPARE(selling.find<SellingConfirmSelection>("sellingConfirmSelection")->announcement(),
                 QStringLiteral("Tuerca M8 añadido. Total: €0.35"));
    }

    void steppersStayWithinStock() {
        BackendFixture fixture;
        Selling selling(fixture, 1280);
        SellingInventoryScreen* screen = selling.openItems();
        selling.tapCatalogRow(0); // stock 3
        selling.tapCatalogRow(2); // stock 5
        auto* breakdown = selling.find<SaleBreakdown>("saleBreakdown");
        QuantityStepper* nut = breakdown->rows().at(0)->stepper();
        QuantityStepper* key = breakdown->rows().at(1)->stepper();
        QVERIFY(!key->decreaseButton()->isEnabled());
        QVERIFY(key->increaseButton()->isEnabled());
        QVERIFY(!nut->decreaseButton()->isEnabled());
        nut->increaseButton()->click();
        nut->increaseButton()->click();
        QCOMPARE(selling.cart(screen), QStringLiteral("8410001x3 8410003x1"));
        QVERIFY(!nut->increaseButton()->isEnabled());
        QVERIFY(nut->decreaseButton()->isEnabled());
        QCOMPARE(nut->increaseButton()->accessibleName(), QStringLiteral("Una unidad más de Tuerca M8"));
        auto* confirm = selling.find<SellingConfirmSelection>("sellingConfirmSelection");
        QCOMPARE(confirm->totalText(), QStringLiteral("€8.30"));
        QCOMPARE(confirm->announcement(), QStringLiteral("Tuerca M8: 3 unidades. Total: €8.30"));
        nut->decreaseButton()->click();
        QCOMPARE(selling.cart(screen), QStringLiteral("8410001x2 8410003x1"));
    }

    // An item listed without stock is asked about again: the server's answer decides while it answers; without it,
    // the sale is recorded whatever the stock, as sales made offline are.
    void anItemWithoutStockIsAddedOnlyWhenSomeCameInOrTheServerIsAway_data() {
        QTest::addColumn<int>("answer"); // 0: still none, 1: four came in, 2: no server
        QTest::addColumn<QString>("cart");
        QTest::addColumn<QString>("message");
        QTest::newRow("still none") << 0 << QString()
                                    << QStringLiteral("Sin existencias de «Arandela»: no se ha "
                                                      "añadido a la venta.");
        QTest::newRow("some came in") << 1 << QStringLiteral("8410002x1") << QString();
        QTest::newRow("no server") << 2 << QStringLiteral("8410002x1") << QString();
    }
    void anItemWithoutStockIsAddedOnlyWhenSomeCameInOrTheServerIsAway() {
        QFETCH(int, answer);
        QFETCH(QString, cart);
        QFETCH(QString, message);
        BackendFixture fixture;
        Selling selling(fixture, 1280);
        SellingInventoryScreen* screen = selling.openItems();
        const QByteArray restocked = itemJson("a1", "i2", "8410002", "Arandela", 4, "2");
        const FakeResponse lookup = answer == 0   ? FakeResponse::json(200, kWasher)
                                    : answer == 1 ? FakeResponse::json(200, restocked)
                                                  : FakeResponse::dropped();
        fixture.backend().on("GET", "/workshops/w1/items?upc=8410002", lookup);
        selling.tapCatalogRow(1);
        const auto askedAgain = [&fixture] {
            const QList<FakeRequest> asked = fixture.backend().requestsTo("GET", "/workshops/w1/items");
            return std::any_of(asked.cbegin(), asked.cend(),
                               [](const FakeRequest& request) { return request.query == "upc=8410002"; });
        };
        QTRY_VERIFY(askedAgain());
        QTRY_COMPARE(selling.cart(screen), cart);
        if (message.isEmpty())
            QVERIFY(fixture.messages().texts().isEmpty());
        else
            QTRY_COMPARE(fixture.messages().texts().last(), message);
    }

    void removingAndClearingEmptyTheCart() {
        BackendFixture fixture;
        Selling selling(fixture, 1280);
        SellingInventoryScreen* screen = selling.openItems();
        selling.tapCatalogRow(2);
        auto* breakdown = selling.find<SaleBreakdown>("saleBreakdown");
        QVERIFY(selling.find<QWidget>("clearSelection")->isVisible());
        QVERIFY(selling.find<AppButton>("proceedToSale")->isEnabled());
        breakdown->rows().at(0)->removeButton()->click();
        QTRY_VERIFY(breakdown->showsEmptyState());
        QVERIFY(!selling.find<QWidget>("clearSelection")->isVisible());
        QVERIFY(!selling.find<AppButton>("proceedToSale")->isEnabled());
        QCOMPARE(selling.find<SellingConfirmSelection>("sellingConfirmSelection")->announcement(),
                 QStringLiteral("Llave fija quitado. Total: €0.00"));

        selling.tapCatalogRow(0);
        selling.tapCatalogRow(2);
        selling.press("clearSelection");
        QVERIFY(screen->selection().isEmpty());
        QVERIFY(breakdown->showsEmptyState());
    }

    void narrowWindowHasTwoTabs() {
        BackendFixture fixture;
        Selling selling(fixture, 500);
        SellingInventoryScreen* screen = selling.openItems();
        QVERIFY(!screen->isWideLayout());
        auto* tabs = selling.find<SellingInventoryMobileTabSwitcher>("mobileTabSwitcher");
        QVERIFY(tabs->isVisible());
        // The washer has no stock: the server says so again and it stays out.
        for (int row = 0; row < 3; ++row)
            selling.tapCatalogRow(row);
        QTRY_COMPARE(tabs->secondTab()->text(), QStringLiteral("Seleccionados (2)"));
        // Adding does not switch tabs.
        QCOMPARE(screen->mobileTab(), MobileSellingTab::catalog);
        QVERIFY(!selling.find<QWidget>("selectionCard")->isVisible());
        tabs->secondTab()->click();
        QVERIFY(selling.find<QWidget>("selectionCard")->isVisible());
        QVERIFY(!selling.find<QWidget>("sellingItemCatalog")->isVisible());
        // Wider: one layout, no tabs, the cart kept.
        selling.window.resize(900, 760);
        QTRY_VERIFY(screen->isWideLayout());
        QVERIFY(!tabs->isVisible());
        QTRY_VERIFY(selling.find<QWidget>("sellingItemCatalog")->isVisible());
        QCOMPARE(screen->selection().size(), 2);
        AppLocalizationsResolver::setCurrentLocale(AppLocale::enUS());
        QCOMPARE(AppLocalizationsResolver::current().sellingSelectedCount(3), QStringLiteral("Selected (3)"));
    }

    void anotherPageKeepsTheCart() {
        BackendFixture fixture;
        Selling selling(fixture, 1280);
        fixture.backend().on("GET", "/workshops/w1/items", FakeResponse::json(200, page({kNut, kWasher, kKey}, 1, 2)));
        SellingInventoryScreen* screen = selling.openItems();
        selling.tapCatalogRow(0);
        fixture.backend().on("GET", "/workshops/w1/items", FakeResponse::json(200, page({kKey}, 2, 2)));
        screen->onPageChanged(2);
        QTRY_COMPARE(screen->items().size(), 1);
        QCOMPARE(selling.cart(screen), QStringLiteral("8410001x1"));
        QCOMPARE(fixture.backend().requestsTo("GET", "/inventories").size(), 1);
    }

    void typingANameFindsAnItemOfAnotherPage() {
        BackendFixture fixture;
        Selling selling(fixture, 1280);
        fixture.backend().on("GET", "/workshops/w1/items", FakeResponse::json(200, page({kNut, kWasher, kKey}, 1, 2)));
        const QByteArray plug = itemJson("b1", "i1", "8410004", "Bujía NGK", 4, "3.1");
        fixture.backend().on("GET", "/workshops/w1/items?page=1&q=bujia", FakeResponse::json(200, page({plug})));
        selling.openItems();
        auto* table = selling.find<SearchableTable<InventoryItem>>("catalogTable");
        search(table->searchBar(), QStringLiteral("bujia"));
        // Nothing on the page on screen is one; the backend's search finds it.
        QVERIFY(table->showsEmptyText());
        QTRY_COMPARE(table->rows().size(), 1);
        QCOMPARE(table->rows().first().name, QStringLiteral("Bujía NGK"));
        QVERIFY(queries(fixture.backend(), "/workshops/w1/items").contains("page=1&q=bujia"));
        // The accents do not count on the page on screen either.
        search(table->searchBar(), QStringLiteral("BUJÍA"));
        QCOMPARE(table->rows().size(), 1);
    }

    void aKeyboardOnlyCashierFindsAndAddsAnItem() {
        BackendFixture fixture;
        Selling selling(fixture, 1280);
        fixture.backend().on("GET", "/workshops/w1/items?page=1&q=llave", FakeResponse::json(200, page({kKey})));
        SellingInventoryScreen* screen = selling.openItems();
        selling.typeByHand(screen);
        QLineEdit* box = selling.searchBox();
        selling.catalog()->setFocus();

        QTest::keyClick(&selling.window, Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClicks(box, QStringLiteral("llave"));
        QTRY_COMPARE(screen->items().size(), 1);
        QTest::keyClick(box, Qt::Key_Down);
        QVERIFY(selling.catalog()->hasFocus());
        QTest::keyClick(selling.catalog(), Qt::Key_Return);
        QCOMPARE(selling.cart(screen), QStringLiteral("8410003x1"));
        QCOMPARE(selling.find<SellingConfirmSelection>("sellingConfirmSelection")->announcement(),
                 QStringLiteral("Llave fija añadido. Total: €7.25"));

        // Escape goes back to the search, ready for the next name.
        QTest::keyClick(selling.catalog(), Qt::Key_Escape);
        QVERIFY(box->hasFocus());
        QCOMPARE(box->selectedText(), QStringLiteral("llave"));
    }

    void aCodeWithAWrongCheckDigitIsRefusedScannedOrTyped() {
        BackendFixture fixture;
        Selling selling(fixture, 1280);
        const QByteArray gtin = itemJson("g1", "i1", "8412345678905", "Filtro de aceite", 4, "9.5");
        fixture.backend().on("GET", "/workshops/w1/items?upc=8412345678905", FakeResponse::json(200, gtin));
        SellingInventoryScreen* screen = selling.openItems();
        const QString refused =
            QStringLiteral("El código 8412345678901 no es válido: el dígito de control no coincide.");

        selling.scan(screen, QStringLiteral("8412345678901"));
        QCOMPARE(fixture.messages().texts(), QStringList{refused});

        // Typed into the search box and ended with Enter, a number with a GTIN's length is taken as a read.
        selling.typeByHand(screen);
        QLineEdit* box = selling.searchBox();
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("8412345678901"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(fixture.messages().texts(), (QStringList{refused, refused}));
        QCOMPARE(selling.cart(screen), QString());
        for (const FakeRequest& request : fixture.backend().requestsTo("GET", "/workshops/w1/items"))
            QVERIFY2(!request.query.startsWith("upc="), request.query.constData());

        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("8412345678905"));
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_COMPARE(selling.cart(screen), QStringLiteral("8412345678905x1"));
        QCOMPARE(box->selectedText(), QStringLiteral("8412345678905"));
        QCOMPARE(fixture.messages().texts().size(), 2);
    }

    void scansAddRaiseAndNameUnknownCodes() {
        BackendFixture fixture;
        Selling selling(fixture, 1280);
        SellingInventoryScreen* screen = selling.openItems();
        fixture.backend().clearRequests();
        fixture.backend().on("GET", "/workshops/w1/items", FakeResponse::json(200, kNut));
        fixture.backend().on("GET", "/workshops/w1/items?page=1&q=tu", FakeResponse::json(200, page({kNut})));

        // Typed into the search box, which the read leaves as it was.
        QLineEdit* box = selling.find<SearchableTable<InventoryItem>>("catalogTable")->searchBar()->input();
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("tu"));
        selling.scan(screen, QStringLiteral("8410001"));
        QTRY_COMPARE(selling.cart(screen), QStringLiteral("8410001x1"));
        QCOMPARE(box->text(), QStringLiteral("tu"));
        QCOMPARE(screen->filteredItems().size(), 1);
        QVERIFY(queries(fixture.backend(), "/workshops/w1/items").contains("upc=8410001"));

        // The same item again: one more, looked up in the cart.
        const int asked = fixture.backend().requests().size();
        selling.scan(screen, QStringLiteral("8410001"));
        selling.scan(screen, QStringLiteral("8410001"));
        QTRY_COMPARE(selling.cart(screen), QStringLiteral("8410001x3"));
        QCOMPARE(fixture.backend().requests().size(), asked);
        selling.scan(screen, QStringLiteral("8410001"));
        QTRY_COMPARE(fixture.messages().texts().last(), QStringLiteral("No queda más stock de Tuerca M8 (3 en stock)"));
        QCOMPARE(selling.cart(screen), QStringLiteral("8410001x3"));

        fixture.backend().on("GET", "/workshops/w1/items", FakeResponse::json(404, R"({"message":"not found"})"));
        selling.scan(screen, QStringLiteral("999"));
        QTRY_COMPARE(fixture.messages().texts().last(),
                     QStringLiteral("Ningún artículo de este taller tiene el código 999"));
        QCOMPARE(selling.cart(screen), QStringLiteral("8410001x3"));
    }

    void scansReachTheCartWhateverHasTheFocus() {
        BackendFixture fixture;
        Selling selling(fixture, 1280);
        SellingInventoryScreen* screen = selling.openItems();
        fixture.backend().on("GET", "/workshops/w1/items", FakeResponse::json(200, kKey));
        // A focused button would take a plain Enter: the reader's Enter is kept from it.
        auto* clear = selling.find<AppButton>("clearSelection");
        selling.tapCatalogRow(0);
        clear->setFocus();
        QVERIFY(clear->hasFocus());
        selling.scan(screen, QStringLiteral("8410003"));
        QTRY_COMPARE(selling.cart(screen), QStringLiteral("8410001x1 8410003x1"));
    }

    void proceedingWaitsForTheLookupStillRunning_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("lineFirst");
        QTest::addColumn<QString>("cart");
        QTest::newRow("wide, a line in the cart") << 1280 << true << "8410001x1 8410003x1";
        QTest::newRow("narrow, the cart still empty") << 500 << false << "8410003x1";
    }

    void proceedingWaitsForTheLookupStillRunning() {
        QFETCH(int, width);
        QFETCH(bool, lineFirst);
        QFETCH(QString, cart);
        BackendFixture fixture;
        Selling selling(fixture, width);
        SellingInventoryScreen* screen = selling.openItems();
        if (lineFirst)
            selling.tapCatalogRow(0);
        fixture.backend().on("GET", "/workshops/w1/items?upc=8410003", FakeResponse::json(200, kKey).after(300ms));
        selling.scan(screen, QStringLiteral("8410003"));
        auto* proceed = selling.find<AppButton>("proceedToSale");
        QVERIFY(proceed->isEnabled());

        QTest::keyClick(&selling.window, Qt::Key_F4);
        QVERIFY(proceed->isLoading());
        QCOMPARE(selling.navigator->topPage(), screen);
        auto* payment = selling.top<PaymentScreen>();
        QCOMPARE(selling.cart(screen), cart);
        QCOMPARE(payment->flowArgs().selectedItems, screen->selection().lines());
        QVERIFY(!proceed->isLoading());
        QCOMPARE(selling.navigator->depth(), 3);
    }

    void clearingWaitsForTheReadsMadeBeforeIt() {
        BackendFixture fixture;
        Selling selling(fixture, 1280);
        SellingInventoryScreen* screen = selling.openItems();
        selling.tapCatalogRow(0);
        fixture.backend().on("GET", "/workshops/w1/items?upc=8410003", FakeResponse::json(200, kKey).after(300ms));
        fixture.backend().on("GET", "/workshops/w1/items?upc=8410001", FakeResponse::json(200, kNut));
        selling.scan(screen, QStringLiteral("8410003"));
        auto* clear = selling.find<AppButton>("clearSelection");
        clear->click();
        QVERIFY(clear->isLoading());
        QCOMPARE(selling.cart(screen), QStringLiteral("8410001x1"));
        // Read after the press: it belongs to the next cart.
        selling.scan(screen, QStringLiteral("8410001"));

        QTRY_VERIFY(!clear->isLoading());
        QTRY_COMPARE(selling.cart(screen), QStringLiteral("8410001x1"));
        QCOMPARE(screen->selection().lines().first().item.id, QStringLiteral("n1"));
        QVERIFY(!selling.find<AppButton>("proceedToSale")->isLoading());
        QCOMPARE(fixture.backend().requests().last().query, QByteArray("upc=8410001"));
    }

    void aFailedLookupKeepsTheReadWhereAnUnknownCodeDoesNot_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("kept");
        QTest::newRow("no connection") << FakeResponse::dropped() << true;
        QTest::newRow("server error") << FakeResponse::json(503, R"({"message":"ocupado"})") << true;
        QTest::newRow("not found") << FakeResponse::json(404, R"({"message":"not found"})") << false;
        QTest::newRow("empty answer") << FakeResponse::json(200, "{}") << false;
    }

    void aFailedLookupKeepsTheReadWhereAnUnknownCodeDoesNot() {
        QFETCH(FakeResponse, answer);
        QFETCH(bool, kept);
        BackendFixture fixture;
        Selling selling(fixture, 1280);
        SellingInventoryScreen* screen = selling.openItems();
        // A code the till's kept catalogue does not hold either.
        fixture.backend().on("GET", "/workshops/w1/items?upc=8410009", answer);
        selling.scan(screen, QStringLiteral("8410009"));
        QTRY_VERIFY(!fixture.messages().texts().isEmpty());
        QCOMPARE(fixture.messages().texts(),
                 QStringList{kept ? QStringLiteral("Sin conexión: no se pudo buscar el código 8410009. Se volverá a "
                                                   "buscar con la próxima lectura o acción.")
                                  : QStringLiteral("Ningún artículo de este taller tiene el código 8410009")});
        QCOMPARE(selling.cart(screen), QString());
        auto* proceed = selling.find<AppButton>("proceedToSale");
        QCOMPARE(proceed->isEnabled(), kept);
        if (!kept)
            return;
        // Back online, proceeding looks the read up again first, and the sale goes with it.
        fixture.backend().on("GET", "/workshops/w1/items?upc=8410009",
                             FakeResponse::json(200, itemJson("f1", "i1", "8410009", "Filtro", 4, "3")));
        QTest::keyClick(&selling.window, Qt::Key_F4);
        selling.top<PaymentScreen>();
        QCOMPARE(selling.cart(screen), QStringLiteral("8410009x1"));
    }

    void aScanWithoutTheServerIsAnsweredFromTheKeptCatalogue() {
        BackendFixture fixture;
        Selling selling(fixture, 1280);
        const QByteArray plug = itemJson("b1", "i1", "0036000291452", "Bujía NGK", 4, "3.1");
        fixture.backend().on("GET", "/workshops/w1/items", FakeResponse::json(200, page({kNut, kWasher, plug})));
        SellingInventoryScreen* screen = selling.openItems();
        fixture.backend().on("GET", "/workshops/w1/items?upc=8410001", FakeResponse::dropped());
        selling.scan(screen, QStringLiteral("8410001"));
        QTRY_COMPARE(selling.cart(screen), QStringLiteral("8410001x1"));
        // Another form of a GTIN kept in its 13-digit form is the same item.
        fixture.backend().on("GET", "/workshops/w1/items?upc=036000291452", FakeResponse::dropped());
        selling.scan(screen, QStringLiteral("036000291452"));
        QTRY_COMPARE(selling.cart(screen), QStringLiteral("8410001x1 0036000291452x1"));
        QVERIFY(fixture.messages().texts().isEmpty());
    }

    void proceedingHandsTheLinesToPayment() {
        BackendFixture fixture;
        SellingFlowArgs args(QStringLiteral("Seleccionar artículos"));
        args.clientId = QStringLiteral("c1");
        args.clientName = QStringLiteral("Ana Ruiz");
        args.paymentMethod = QStringLiteral("CARD");
        Selling selling(fixture, 1280);
        SellingInventoryScreen* items = selling.openItems(args);
        selling.tapCatalogRow(0);
        selling.tapCatalogRow(2);
        selling.press("proceedToSale");
        auto* payment = selling.top<PaymentScreen>();
        QCOMPARE(payment->flowArgs().title, QStringLiteral("Resumen del pago"));
        QCOMPARE(payment->flowArgs().clientName, QStringLiteral("Ana Ruiz"));
        QCOMPARE(payment->flowArgs().selectedItems, items->selection().lines());
        // Card, the client's usual method, is chosen.
        QCOMPARE(payment->paymentSection()->selected()->paymentMethod, QStringLiteral("CARD"));
        QCOMPARE(selling.text("paymentTotal"), QStringLiteral("€7.60"));
        // Back: the cart as it was.
        selling.navigator->maybePop();
        QCOMPARE(selling.cart(items), QStringLiteral("8410001x1 8410003x1"));
    }

    void aSaleWhoseAnswerFailsIsKeptOnTheTillAndSentUnderOneKey() {
        BackendFixture fixture;
        Selling selling(fixture, 1280);
        selling.openItems();
        selling.tapCatalogRow(0);
        selling.tapCatalogRow(2);
        selling.press("proceedToSale");
        auto* payment = selling.top<PaymentScreen>();

        // Bank transfer chosen; the backend fails, then the answer is lost, then it stores the sale.
        payment->paymentSection()->rows().at(3)->click();
        fixture.backend().enqueue("POST", "/sales", FakeResponse::json(500, R"({"message":"boom"})"));
        fixture.backend().enqueue("POST", "/sales", FakeResponse::dropped());
        fixture.backend().enqueue("POST", "/sales", FakeResponse::dropped());
        fixture.backend().on("POST", "/sales",
                             FakeResponse::json(201, R"({"id":"3f2a9c10-77b1-4e0b-9d2e-a1b2c3d4e5f6"})"));
        payment->notes()->setPlainText(QStringLiteral("  entregar mañana  "));
        selling.press("confirmPayment");
        selling.press("confirmPayment");

        // Kept on this till: said so, with no number yet; back leads to the start, the cart is gone.
        auto* success = selling.top<SaleSuccessScreen>();
        QCOMPARE(selling.text("saleSuccessHeadline"), QStringLiteral("Venta guardada en este equipo"));
        QVERIFY(selling.text("saleKeptOnTill").contains(QStringLiteral("(1 venta en espera)")));
        QVERIFY(!selling.find<QWidget>("saleIdRow"));
        QVERIFY(!selling.find<QWidget>("viewInvoice"));
        QCOMPARE(selling.navigator->depth(), 2);

        // The journal goes on until the backend has it; the screen then shows its number and its invoice.
        QTRY_VERIFY(success->isStored());
        QTRY_COMPARE(selling.text("saleIdRowValue"), QStringLiteral("#C3D4E5F6"));
        QVERIFY(selling.find<QWidget>("viewInvoice"));
        const QList<FakeRequest> sent = fixture.backend().requestsTo("POST", "/sales");
        QVERIFY(sent.size() >= 4);
        for (const FakeRequest& request : sent)
            QCOMPARE(request.header("Idempotency-Key"), sent.first().header("Idempotency-Key"));
        // Told to the backend as a sale the till already made, once the cashier saw it kept.
        QVERIFY(sent.first().header("Tallyvane-Recorded-Offline").isEmpty());
        QCOMPARE(sent.last().header("Tallyvane-Recorded-Offline"), QByteArray("1"));
        // The body as written: keys in the backend's order.
        QCOMPARE(sent.at(0).body, QByteArray(R"({"client_id":null,"workshop_id":"w1","status":"PAID",)"
                                             R"("payment_method":"BANK_TRANSFER","notes":"entregar mañana",)"
                                             R"("sale_items":[{"item_id":"n1","price":0.35,"discount":0.0,)"
                                             R"("quantity":1},{"item_id":"k1","price":7.25,"discount":0.0,)"
                                             R"("quantity":1}]})"));
        selling.navigator->maybePop();
        QVERIFY(qobject_cast<SellingScreen*>(selling.navigator->topPage()));
    }

    void aRefusedSaleStaysOnPaymentAndMayBeConfirmedAgain() {
        BackendFixture fixture;
        Selling selling(fixture, 1280);
        selling.openItems();
        selling.tapCatalogRow(0);
        selling.press("proceedToSale");
        auto* payment = selling.top<PaymentScreen>();
        fixture.backend().enqueue("POST", "/sales", FakeResponse::json(409, R"({"message":"Stock insuficiente"})"));
        selling.press("confirmPayment");
        QTRY_VERIFY(!fixture.messages().texts().isEmpty());
        QCOMPARE(fixture.messages().texts().last(), QStringLiteral("Error al crear venta: Stock insuficiente"));
        QVERIFY(!payment->isProcessing());
        QCOMPARE(selling.navigator->topPage(), payment);
        // Shown here, so it does not wait in the journal.
        QCOMPARE(StateRegistry::instance().get<OperationJournal>().waitingCount(), 0);

        fixture.backend().on("POST", "/sales", FakeResponse::json(201, R"({"id":"ab12"})"));
        selling.press("confirmPayment");
        QVERIFY(selling.top<SaleSuccessScreen>()->isStored());
        const QList<FakeRequest> sent = fixture.backend().requestsTo("POST", "/sales");
        QCOMPARE(sent.size(), 2);
        QVERIFY(sent.at(1).header("Idempotency-Key") != sent.at(0).header("Idempotency-Key"));
    }

    void aSaleMadeWhileAnotherWaitsIsKeptAtOnce() {
        BackendFixture fixture;
        Selling selling(fixture, 1280);
        fixture.backend().on("POST", "/sales", FakeResponse::json(503, R"({"message":"ocupado"})"));
        for (int sale = 1; sale <= 2; ++sale) {
            selling.openItems();
            selling.tapCatalogRow(0);
            selling.press("proceedToSale");
            selling.top<PaymentScreen>();
            selling.press("confirmPayment");
            // The second one goes no sooner than the first: the cashier is not kept waiting for it.
            QVERIFY(!selling.top<SaleSuccessScreen>()->isStored());
            QVERIFY(selling.text("saleKeptOnTill")
                        .contains(sale == 1 ? QStringLiteral("(1 venta en espera)")
                                            : QStringLiteral("(2 ventas en espera)")));
            selling.press("newSale");
        }
        QCOMPARE(StateRegistry::instance().get<OperationJournal>().pendingCount(QStringLiteral("sale")), 2);
    }

    void leavingWhileTheSaleIsSentWaitsForItsAnswer() {
        BackendFixture fixture;
        Selling selling(fixture, 1280);
        selling.openItems();
        selling.tapCatalogRow(0);
        selling.press("proceedToSale");
        auto* payment = selling.top<PaymentScreen>();
        fixture.backend().on("POST", "/sales", FakeResponse::json(201, R"({"id":"ab12"})").after(300ms));
        selling.press("confirmPayment");
        QVERIFY(payment->isProcessing());
        QVERIFY(!QCoro::waitFor(selling.navigator->requestPop()));
        QCOMPARE(fixture.messages().texts().last(),
                 QStringLiteral("La venta se está enviando; un momento, por favor."));
        QVERIFY(selling.top<SaleSuccessScreen>()->isStored());
        QCOMPARE(fixture.backend().requestsTo("POST", "/sales").size(), 1);
    }

    void paymentWithoutUserSendsNothing() {
        BackendFixture fixture;
        Selling selling(fixture, 1280);
        QCoro::waitFor(fixture.store().remove(QStringLiteral("user_id")));
        selling.openItems();
        selling.tapCatalogRow(0);
        selling.press("proceedToSale");
        selling.top<PaymentScreen>();
        selling.press("confirmPayment");
        QTRY_COMPARE(fixture.messages().texts().last(), QStringLiteral("Error al crear venta: Usuario no encontrado"));
        QVERIFY(fixture.backend().requestsTo("POST", "/sales").isEmpty());
    }

    void slipIsPendingWithoutMethodAndWithoutInvoice() {
        BackendFixture fixture;
        Selling selling(fixture, 1280);
        selling.openItems();
        selling.tapCatalogRow(0);
        selling.tapCatalogRow(2);
        QTRY_COMPARE(selling.find<SaleBreakdown>("saleBreakdown")->rows().size(), size_t(2));
        selling.find<SaleBreakdown>("saleBreakdown")->rows().at(0)->stepper()->increaseButton()->click();
        selling.press("proceedToSale");
        auto* payment = selling.top<PaymentScreen>();
        payment->notes()->setPlainText(QStringLiteral("   "));
        fixture.backend().on("POST", "/sales", FakeResponse::json(201, R"({"id":"ab12"})"));
        selling.press("saveAsSlip");
        auto* success = selling.top<SaleSuccessScreen>();
        const nlohmann::json sent = bodyOf(fixture.backend().requestsTo("POST", "/sales").first());
        QCOMPARE(sent["status"], "PENDING");
        QVERIFY(sent["payment_method"].is_null());
        QVERIFY(sent["notes"].is_null());
        QVERIFY(!success->isPaid());
        QCOMPARE(selling.text("saleSuccessHeadline"), QStringLiteral("Guardada como albarán"));
        QCOMPARE(selling.text("saleSuccessSubtitle"), QStringLiteral("Cliente al contado"));
        QCOMPARE(selling.text("saleIdRowValue"), QStringLiteral("#AB12"));
        // Two lines, three units.
        QCOMPARE(selling.text("saleItemsRowValue"), QStringLiteral("2"));
        QVERIFY(!selling.find<QWidget>("viewInvoice"));
        QTRY_VERIFY(selling.find<QWidget>("newSale")->isVisible());
    }

    void paidSaleLeadsToItsInvoiceAndANewSale() {
        BackendFixture fixture;
        SellingFlowArgs args(QStringLiteral("Seleccionar artículos"));
        args.clientId = QStringLiteral("c1");
        args.clientName = QStringLiteral("Ana");
        args.paymentMethod = QStringLiteral("CARD");
        Selling selling(fixture, 1280);
        selling.openItems(args);
        selling.tapCatalogRow(0);
        selling.press("proceedToSale");
        selling.top<PaymentScreen>();
        fixture.backend().on("POST", "/sales",
                             FakeResponse::json(201, R"({"id":"3f2a9c10-77b1-4e0b-9d2e-a1b2c3d4e5f6"})"));
        selling.press("confirmPayment");
        auto* success = selling.top<SaleSuccessScreen>();
        QCOMPARE(selling.text("saleSuccessHeadline"), QStringLiteral("Venta completada"));
        QCOMPARE(selling.text("saleSuccessSubtitle"), QStringLiteral("Ana · Tarjeta"));
        QCOMPARE(selling.text("saleIdRowValue"), QStringLiteral("#C3D4E5F6"));
        QCOMPARE(selling.text("saleTotalRowValue"), QStringLiteral("€0.35"));
        QCOMPARE(success->args().title, QStringLiteral("Venta completada"));

        selling.press("viewInvoice");
        auto* invoice = qobject_cast<InvoicePdfScreen*>(selling.navigator->topPage());
        QVERIFY(invoice);
        const auto* pdf = dynamic_cast<const InvoicePdfArgs*>(&invoice->args());
        QVERIFY(pdf);
        QCOMPARE(pdf->id, QStringLiteral("3f2a9c10-77b1-4e0b-9d2e-a1b2c3d4e5f6"));
        QVERIFY(pdf->generateInvoice);
        QVERIFY(!pdf->canGoBack);
        QCOMPARE(pdf->title, QStringLiteral("Factura"));
        selling.navigator->maybePop();
        selling.press("newSale");
        QCOMPARE(selling.navigator->depth(), 1);
        QVERIFY(qobject_cast<SellingScreen*>(selling.navigator->topPage()));
    }

    void walkInSaleByScannerInFourKeys() {
        BackendFixture fixture;
        Selling selling(fixture, 1280);
        selling.top<SellingScreen>();
        fixture.backend().on("POST", "/sales", FakeResponse::json(201, R"({"id":"s-1"})"));

        selling.key(Qt::Key_F2, "spotClientButton");
        auto* items = selling.top<SellingInventoryScreen>();
        QVERIFY(items);
        QTRY_COMPARE(items->items().size(), 3);
        for (const QByteArray& item : {kNut, kKey, kNut}) {
            fixture.backend().enqueue("GET", "/workshops/w1/items", FakeResponse::json(200, item));
            const QString upc = QString::fromStdString(nlohmann::json::parse(item.toStdString())["upc"]);
            selling.scan(items, upc);
            QTRY_VERIFY(items->selection().indexOfUpc(upc));
        }
        QTRY_COMPARE(selling.cart(items), QStringLiteral("8410001x2 8410003x1"));
        selling.key(Qt::Key_F4, "proceedToSale");
        QVERIFY(selling.top<PaymentScreen>());
        selling.key(Qt::Key_F8, "confirmPayment");
        QVERIFY(selling.top<SaleSuccessScreen>());
        selling.key(Qt::Key_F2, "newSale");
        QCOMPARE(selling.navigator->depth(), 1);
        QCOMPARE(bodyOf(fixture.backend().requestsTo("POST", "/sales").first())["payment_method"], "CASH");
        QCOMPARE(selling.navigator->findChild<AppButton*>(QStringLiteral("spotClientButton"))->toolTip(),
                 QStringLiteral("Cliente al contado (F2)"));
    }

    void paymentLayoutFollowsTheWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sideBySide");
        QTest::newRow("500") << 500 << false;
        QTest::newRow("800") << 800 << true;
    }

    void paymentLayoutFollowsTheWidth() {
        QFETCH(int, width);
        BackendFixture fixture;
        Selling selling(fixture, width);
        selling.openItems();
        if (width < 640)
            selling.find<SellingInventoryMobileTabSwitcher>("mobileTabSwitcher");
        selling.tapCatalogRow(0);
        selling.press("proceedToSale");
        selling.top<PaymentScreen>();
        auto* summary = selling.find<QWidget>("saleSummarySection");
        auto* methods = selling.find<QWidget>("paymentMethodSection");
        QTRY_VERIFY(summary->isVisible());
        const QPoint summaryAt = summary->mapTo(&selling.window, QPoint());
        const QPoint methodsAt = methods->mapTo(&selling.window, QPoint());
        QFETCH(bool, sideBySide);
        QCOMPARE(methodsAt.y() == summaryAt.y(), sideBySide);
        QVERIFY(methodsAt.y() >= summaryAt.y());
        // The typed notes survive a change of layout.
        auto* payment = selling.top<PaymentScreen>();
        payment->notes()->setPlainText(QStringLiteral("nota"));
        selling.window.resize(width < 640 ? 900 : 500, 760);
        QTRY_VERIFY(selling.find<QWidget>("saleSummarySection") != summary);
        QCOMPARE(payment->notes()->toPlainText(), QStringLiteral("nota"));
    }
};

QTEST_MAIN(SellingScreensTest)
#include "test_selling_screens.moc"
