// Every screen of the Clients section as it looks at 500, 800 and 1280 wide: the home actions, a batch of two
// clients, the form (new and read-only) and the list. With TALLYVANE_SCREENSHOT_DIR set (scripts/screenshots.sh)
// each view is saved there as a PNG.

#include "app/backend_fixture.h"
#include "app/signed_in_window.h"
#include "navigation/clients_routes.h"
#include "navigation/section_navigator.h"
#include "ui/components/tables/searchable_table.h"
#include "ui/screens/clients/add_clients_screen.h"
#include "ui/screens/clients/client_form.h"
#include "ui/screens/clients/client_form_screen.h"
#include "ui/screens/clients/clients_screen.h"
#include "ui/screens/clients/view_clients_screen.h"
#include "ui/theme/app_theme.h"

#include <QtTest>

namespace {

const QByteArray kPayments = R"({"data":[{"value":"CASH","label":"Cash"},{"value":"CARD","label":"Card"}]})";
const QByteArray kStates = R"({"data":[{"value":"León","label":"León"},{"value":"Lugo","label":"Lugo"}]})";
const QByteArray kPage =
    R"({"data":[{"id":"c1","name":"Ana Ruiz","workshop_id":"w1","tin":"12345678Z","email":"ana@example.com",)"
    R"("phone":"600 123 123"},{"id":"c2","name":"Bruno Gil","workshop_id":"w1","tin":"X7654321B"},)"
    R"({"id":"c3","name":"Carla Sanz","workshop_id":"w1","tin":"Y1234567C","phone":"622 444 555"}],)"
    R"("pagination":{"totalPages":3,"currentPage":1,"nextPage":2}})";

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

} // namespace

class ClientsScreenshotsTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { AppTheme::defaultTheme().apply(*qApp); }

    void everyScreen_data() { SignedInWindow::addWidthRows(); }

    void everyScreen() {
        QFETCH(int, width);
        BackendFixture fixture;
        fixture.backend().on("GET", "/clients/catalogs/payment-methods", FakeResponse::json(200, kPayments));
        fixture.backend().on("GET", "/clients/catalogs/states", FakeResponse::json(200, kStates));
        fixture.backend().on("GET", "/clients", FakeResponse::json(200, kPage));
        SignedInWindow shell(fixture, width, 2);
        SectionNavigator* section = shell.section();
        auto* home = qobject_cast<ClientsScreen*>(section->topPage());
        QVERIFY(home);
        QTRY_COMPARE(home->body(), FetchScreen::Body::content);
        shell.capture(QStringLiteral("clients-home"));

        const auto workshop = std::make_shared<const BaseArgs>(QStringLiteral("Taller Norte"), QStringLiteral("w1"));
        auto* batch = qobject_cast<AddClientsScreen*>(section->push(ClientsRoutes::add, workshop));
        batch->addToList(client("temp-1", "Ana Ruiz", "ana@example.com", "600 123 123"));
        batch->addToList(client("temp-2", "Bruno Gil", nullptr, nullptr));
        shell.capture(QStringLiteral("clients-add"));

        auto formArgs = std::make_shared<FormArgs<Client>>(QStringLiteral("Taller Norte"), QStringLiteral("w1"));
        auto* form = qobject_cast<ClientFormScreen*>(section->push(ClientsRoutes::formAdd, formArgs));
        QTRY_VERIFY(form->clientForm() && form->clientForm()->stateOptions().size() == 2);
        shell.capture(QStringLiteral("clients-form"));
        section->maybePop();

        auto shown = std::make_shared<FormArgs<Client>>(QStringLiteral("Taller Norte"), QStringLiteral("w1"));
        shown->item = batch->pendingList().first();
        auto* readOnly = qobject_cast<ClientFormScreen*>(section->push(ClientsRoutes::formEdit, shown));
        QTRY_VERIFY(readOnly->clientForm() && readOnly->clientForm()->stateOptions().size() == 2);
        shell.capture(QStringLiteral("clients-form-read-only"));
        section->popToFirst();

        auto* list = qobject_cast<ViewClientsScreen*>(section->push(ClientsRoutes::view, workshop));
        QTRY_VERIFY(list->table() && list->table()->rows().size() == 3);
        shell.capture(QStringLiteral("clients-list"));
    }
};

QTEST_MAIN(ClientsScreenshotsTest)
#include "test_clients_screenshots.moc"
