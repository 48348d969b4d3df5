// Every screen of the Clients section as it looks at 500, 800 and 1280 wide: the home actions, a batch of two
// clients, the form (new and read-only) and the list. With TALLYVANE_SCREENSHOT_DIR set (scripts/screenshots.sh)
// each view is saved there as a PNG.

#include "app/backend_fixture.h"
#include "main/app.h"
#include "navigation/app_navigation_scaffold.h"
#include "navigation/clients_routes.h"
#include "navigation/section_navigator.h"
#include "state/account_config_state.h"
#include "state/navigation_state.h"
#include "state/state_registry.h"
#include "ui/components/tables/searchable_table.h"
#include "ui/screens/clients/add_clients_screen.h"
#include "ui/screens/clients/client_form.h"
#include "ui/screens/clients/client_form_screen.h"
#include "ui/screens/clients/clients_screen.h"
#include "ui/screens/clients/view_clients_screen.h"
#include "ui/theme/app_theme.h"

#include <QApplication>
#include <QDir>
#include <QVBoxLayout>
#include <QtTest>

namespace {

const QByteArray kMe = R"({"user":{"id":"u1","email":"ana@example.com"}})";
const QByteArray kPayments = R"({"data":[{"value":"CASH","label":"Cash"},{"value":"CARD","label":"Card"}]})";
const QByteArray kStates = R"({"data":[{"value":"León","label":"León"},{"value":"Lugo","label":"Lugo"}]})";
const QByteArray kPage =
    R"({"data":[{"id":"c1","name":"Ana Ruiz","workshop_id":"w1","tin":"12345678Z","email":"ana@example.com",)"
    R"("phone":"600 123 123"},{"id":"c2","name":"Bruno Gil","workshop_id":"w1","tin":"X7654321B"},)"
    R"({"id":"c3","name":"Carla Sanz","workshop_id":"w1","tin":"Y1234567C","phone":"622 444 555"}],)"
    R"("pagination":{"totalPages":3,"currentPage":1,"nextPage":2}})";
constexpr int kHeight = 800;

Client client(const char* id, const char* name, const char* email, const char* phone) {
    Client made;
    made.id = QString::fromUtf8(id);
    made.name = QString::fromUtf8(name);
    made.workshopId = QStringLiteral("w1");
    made.tin = QStringLiteral("12345678Z");
    if (email)
        made.email = QString::fromUtf8(email);
    if (phone)
        made.phone = QString::fromUtf8(phone);
    made.postalCode = QStringLiteral("24001");
    made.state = QStringLiteral("León");
    made.paymentMethod = QStringLiteral("CARD");
    return made;
}

void save(QWidget& window, const QString& name, int width) {
    QCoreApplication::processEvents();
    const QImage image = window.grab().toImage();
    QCOMPARE(image.width(), width);
    const QString folder = qEnvironmentVariable("TALLYVANE_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QVERIFY(image.save(QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(name).arg(width))));
}

} // namespace

class ClientsScreenshotsTest final : public QObject {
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
        fixture.storeSession();
        fixture.store().set(QStringLiteral("selected_workshop_id"), QStringLiteral("w1"));
        fixture.store().set(QStringLiteral("selected_workshop_name"), QStringLiteral("Taller Norte"));
        fixture.backend().on("GET", "/auth/me", FakeResponse::json(200, kMe));
        fixture.backend().on("GET", "/clients/catalogs/payment-methods", FakeResponse::json(200, kPayments));
        fixture.backend().on("GET", "/clients/catalogs/states", FakeResponse::json(200, kStates));
        fixture.backend().on("GET", "/clients", FakeResponse::json(200, kPage));
        StateRegistry::instance().get<NavigationState>().selectDestination(2);

        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* app = new App;
        layout->addWidget(app);
        window.resize(width, kHeight);
        window.show();
        QTRY_COMPARE(app->page(), App::Page::shell);
        QTRY_VERIFY(StateRegistry::instance().get<AccountConfigState>().isReady());
        auto* section = qobject_cast<SectionNavigator*>(app->findChild<AppNavigationScaffold*>()->body());
        auto* home = qobject_cast<ClientsScreen*>(section->topPage());
        QVERIFY(home);
        QTRY_COMPARE(home->body(), FetchScreen::Body::content);
        save(window, QStringLiteral("clients-home"), width);

        const auto workshop = std::make_shared<const BaseArgs>(QStringLiteral("Taller Norte"), QStringLiteral("w1"));
        auto* batch = qobject_cast<AddClientsScreen*>(section->push(ClientsRoutes::add, workshop));
        batch->addToList(client("temp-1", "Ana Ruiz", "ana@example.com", "600 123 123"));
        batch->addToList(client("temp-2", "Bruno Gil", nullptr, nullptr));
        save(window, QStringLiteral("clients-add"), width);

        auto formArgs = std::make_shared<FormArgs<Client>>(QStringLiteral("Taller Norte"), QStringLiteral("w1"));
        auto* form = qobject_cast<ClientFormScreen*>(section->push(ClientsRoutes::formAdd, formArgs));
        QTRY_VERIFY(form->clientForm() && form->clientForm()->stateOptions().size() == 2);
        save(window, QStringLiteral("clients-form"), width);
        section->maybePop();

        auto shown = std::make_shared<FormArgs<Client>>(QStringLiteral("Taller Norte"), QStringLiteral("w1"));
        shown->item = batch->pendingList().first();
        auto* readOnly = qobject_cast<ClientFormScreen*>(section->push(ClientsRoutes::formEdit, shown));
        QTRY_VERIFY(readOnly->clientForm() && readOnly->clientForm()->stateOptions().size() == 2);
        save(window, QStringLiteral("clients-form-read-only"), width);
        section->popToFirst();

        auto* list = qobject_cast<ViewClientsScreen*>(section->push(ClientsRoutes::view, workshop));
        QTRY_VERIFY(list->table() && list->table()->rows().size() == 3);
        save(window, QStringLiteral("clients-list"), width);
    }
};

QTEST_MAIN(ClientsScreenshotsTest)
#include "test_clients_screenshots.moc"
