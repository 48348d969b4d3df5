// The Clients section against a real tallyvane-server, in the running application: three clients typed into the
// form (one whose postal code the server knows, so the province fills itself in), sent in one batch, then found
// in the list by name, tax id and part of a phone number.

#include "app/end_to_end_fixture.h"
#include "app/recording_message_anchor.h"
#include "main/app.h"
#include "navigation/app_navigation_scaffold.h"
#include "navigation/section_navigator.h"
#include "services/api/client_service.h"
#include "state/navigation_state.h"
#include "state/state_registry.h"
#include "ui/components/cards/add_item_card.h"
#include "ui/components/cards/app_card.h"
#include "ui/components/cards/generic_item_card_list.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/controls/app_search_bar.h"
#include "ui/components/tables/searchable_table.h"
#include "ui/forms/form_field_widget.h"
#include "ui/forms/generic_form.h"
#include "ui/screens/clients/add_clients_screen.h"
#include "ui/screens/clients/client_form.h"
#include "ui/screens/clients/client_form_screen.h"
#include "ui/screens/clients/clients_screen.h"
#include "ui/screens/clients/view_clients_screen.h"
#include "ui/screens/generic/action_card.h"
#include "ui/screens/generic/action_card_list.h"

#include <QApplication>
#include <QLineEdit>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QtTest>

#include <qcorotask.h>

namespace {

struct Typed {
    QString name;
    QString tin;
    QString phone;
    QString email;
    QString postalCode;
};

} // namespace

class ClientsEndToEnd final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY2(m_e2e.start(), qPrintable(m_e2e.failure()));
        QVERIFY2(m_e2e.signInWithWorkshop(QStringLiteral("Taller Norte")), qPrintable(m_e2e.failure()));
        m_workshopId = m_e2e.workshop()->id;
        StateRegistry::instance().get<NavigationState>().selectDestination(2);
    }

    void enterSendAndFindThreeClients() {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* app = new App;
        layout->addWidget(app);
        window.resize(1280, 800);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_COMPARE(app->page(), App::Page::shell);
        auto* section = qobject_cast<SectionNavigator*>(app->findChild<AppNavigationScaffold*>()->body());
        QVERIFY(section);

        tapAction(section, 0);
        auto* batch = qobject_cast<AddClientsScreen*>(section->topPage());
        QVERIFY(batch);
        enter(section, {"Ana Ruiz", "12345678Z", "600 123 123", "ana@example.com", "24001"});
        QCOMPARE(batch->pendingList().last().state, QStringLiteral("León"));
        QCOMPARE(batch->pendingList().last().postalCode, QStringLiteral("24001"));
        enter(section, {"Bruno Gil", "X7654321B", "611 222 333", {}, {}});
        enter(section, {"Carla Sanz", "Y1234567C", "622 444 555", "carla@example.es", {}});
        batch->cardList()->confirmButton()->click();
        QTRY_COMPARE(section->depth(), 1);
        QVERIFY(m_messages.texts().isEmpty());

        // A client stored elsewhere without e-mail or phone shows dashes and is no match for "-".
        Client bare;
        bare.id = QStringLiteral("temp-1");
        bare.name = QStringLiteral("Dora Vidal");
        bare.workshopId = m_workshopId;
        bare.tin = QStringLiteral("Z9999999D");
        QVERIFY(QCoro::waitFor(ClientService::instance().addClients({bare})).stored());

        tapAction(section, 1);
        auto* list = qobject_cast<ViewClientsScreen*>(section->topPage());
        QVERIFY(list);
        QTRY_VERIFY(list->table() && list->table()->rows().size() == 4);
        QCOMPARE(search(list, "bruno"), QStringList{"Bruno Gil"});
        QCOMPARE(search(list, "y1234567c"), QStringList{"Carla Sanz"});
        QCOMPARE(search(list, "123 1"), QStringList{"Ana Ruiz"});
        QCOMPARE(search(list, "222"), QStringList{"Bruno Gil"});
        QCOMPARE(search(list, "-"), QStringList{});
        QCOMPARE(search(list, "dora"), QStringList{"Dora Vidal"});
        const TableDataView* view = list->table()->dataView();
        QCOMPARE(view->cellText(0, 2), QStringLiteral("-"));
        QCOMPARE(view->cellText(0, 3), QStringLiteral("-"));
        const auto stored = QCoro::waitFor(ClientService::instance().getClientsByWorkshop(m_workshopId, 1));
        QVERIFY(stored);
        for (const Client& client : stored->data)
            QVERIFY2(!client.id.startsWith(QLatin1String("temp-")), qPrintable(client.id));
    }

private:
    static void tapAction(SectionNavigator* section, int index) {
        auto* home = qobject_cast<ClientsScreen*>(section->topPage());
        QVERIFY(home);
        QTRY_COMPARE(home->body(), FetchScreen::Body::content);
        QTest::keyClick(home->findChild<ActionCardList*>()->cards().at(index)->findChild<AppCard*>(), Qt::Key_Space);
    }

    // Types a client into the form from the keyboard, as a person would, and confirms it.
    static void enter(SectionNavigator* section, const Typed& typed) {
        auto* batch = qobject_cast<AddClientsScreen*>(section->topPage());
        QVERIFY(batch);
        const auto before = batch->pendingList().size();
        QTest::keyClick(batch->findChild<AddItemCard*>()->card(), Qt::Key_Space);
        auto* screen = qobject_cast<ClientFormScreen*>(section->topPage());
        QVERIFY(screen);
        QTRY_VERIFY(screen->clientForm());
        ClientForm* form = screen->clientForm();
        QTRY_VERIFY(!form->stateOptions().isEmpty());
        const auto type = [form](const char* field, const QString& text) {
            QWidget* input = form->form()->fieldWidget(QLatin1String(field))->focusTarget();
            input->setFocus();
            QTest::keyClicks(input, text);
            QTest::keyClick(input, Qt::Key_Tab);
        };
        type("name", typed.name);
        type("tin", typed.tin);
        type("phone", typed.phone);
        type("email", typed.email);
        if (!typed.postalCode.isEmpty()) {
            type("postal_code", typed.postalCode);
            QTRY_VERIFY(!form->controllers().value("state")->text().isEmpty());
        }
        form->form()->fieldWidget("bin")->focusTarget()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(section->topPage(), batch);
        QCOMPARE(batch->pendingList().size(), before + 1);
    }

    static QStringList search(ViewClientsScreen* list, const char* text) {
        QLineEdit* input = list->table()->searchBar()->input();
        input->setFocus();
        input->selectAll();
        QTest::keyClick(input, Qt::Key_Backspace);
        QTest::keyClicks(input, QString::fromUtf8(text));
        QStringList names;
        for (const Client& client : list->table()->rows())
            names.append(client.name);
        return names;
    }

    EndToEndFixture m_e2e;
    RecordingMessageAnchor m_messages;
    QString m_workshopId;
};

QTEST_MAIN(ClientsEndToEnd)
#include "test_clients_e2e.moc"
