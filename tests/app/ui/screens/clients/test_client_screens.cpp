// The Clients section against the fake backend: the home actions, the client form (catalogs, postal-code lookup,
// read-only view, keyboard), the batch of new clients (sending, failing, removing) and the paged list.

#include "app/backend_fixture.h"
#include "models/forms/form_values.h"
#include "navigation/app_routes.h"
#include "navigation/section_navigator.h"
#include "services/journal/operation_journal.h"
#include "state/account_config_state.h"
#include "state/navigation_state.h"
#include "state/state_registry.h"
#include "ui/components/cards/add_item_card.h"
#include "ui/components/cards/app_card.h"
#include "ui/components/cards/generic_item_card_list.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/dialogs/confirmation_dialog.h"
#include "ui/components/feedback/busy_overlay.h"
#include "ui/components/tables/searchable_table.h"
#include "ui/forms/form_field_widget.h"
#include "ui/forms/form_select_field.h"
#include "ui/forms/form_selector_dialog.h"
#include "ui/forms/generic_form.h"
#include "ui/screens/clients/add_clients_screen.h"
#include "ui/screens/clients/client_card.h"
#include "ui/screens/clients/client_form.h"
#include "ui/screens/clients/client_form_screen.h"
#include "ui/screens/clients/clients_screen.h"
#include "ui/screens/clients/view_clients_screen.h"
#include "ui/screens/generic/action_card.h"
#include "ui/screens/generic/action_card_list.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <nlohmann/json.hpp>

namespace {

// One option has a code and the other has an empty value. This exercises both ways the form can
// name a payment method.
const QByteArray kPayments = R"({"data":[{"value":"CASH","label":"Contado"},{"value":"","label":"CARD"}]})";
// There are two states, so stateOptions().size() reaching 2 marks the states catalog as loaded.
// Only "Lugo" contains "LUG", which the selector search check relies on.
const QByteArray kStates = R"({"data":[{"value":"León","label":"León"},{"value":"Lugo","label":"Lugo"}]})";
// The city comes with spaces around it, yet the form is expected to show "León", so the lookup
// answer is trimmed before it fills the field. The state matches an entry of kStates.
const QByteArray kLeon = R"({"data":{"state":"León","region":"Castilla y León","city":" León "}})";
// Answer for a successful POST /clients; the tests look only at its status, never at these fields.
const QByteArray kStored = R"([{"id":"c1","name":"Ana","workshop_id":"w1"}])";

// Wraps a client array in the paged shape of GET /clients. For example, pageOf("[]", 1, 1) gives
// {"data":[],"pagination":{"totalPages":1,"currentPage":1}}. The current page comes before the
// total in the arguments but after it in the text.
QByteArray pageOf(const QByteArray& clients, int current, int total) {
    return R"({"data":)" + clients + R"(,"pagination":{"totalPages":)" + QByteArray::number(total) +
           R"(,"currentPage":)" + QByteArray::number(current) + "}}";
}

// The second client has no e-mail or phone, so its row shows dashes. The first client's phone "600
// 123 123" is the only text containing "123 1", which the search check uses.
const QByteArray kTwoClients =
    R"([{"id":"c1","name":"Ana Ruiz","workshop_id":"w1","tin":"12345678Z","email":"ana@example.com",)"
    R"("phone":"600 123 123"},{"id":"c2","name":"Bruno Gil","workshop_id":"w1","tin":"X7654321B"}])";

// The Clients section in a window, with a selected workshop (or none).
struct Section {
    // Setup order matters. The session and journal come first, then either the stored workshop
    // keys or a one-off empty /workshops answer. This lets AccountConfigState become ready with or
    // without a workshop before the page is built.
    Section(BackendFixture& fixture, bool withWorkshop, int width = 800) {
        fixture.storeSession();
        fixture.openJournal();
        if (withWorkshop) {
            fixture.store().set(QStringLiteral("selected_workshop_id"), QStringLiteral("w1"));
            fixture.store().set(QStringLiteral("selected_workshop_name"), QStringLiteral("Taller Norte"));
            fixture.store().set(QStringLiteral("selected_currency"), QStringLiteral("EUR"));
        } else {
            // Only the no-workshop case asks the backend; the empty list leaves the batch screen
            // with an empty title and id.
            fixture.backend().enqueue("GET", "/workshops", FakeResponse::json(200, "[]"));
        }
        // Retries until ready because the account configuration is loaded asynchronously after the
        // session is stored.
        QTRY_VERIFY(StateRegistry::instance().get<AccountConfigState>().isReady());
        // Registered with on(), so every form opened later gets these catalogs. By contrast, an
        // enqueue() answer is served once and ahead of the standing one, as the refused-batch test
        // relies on.
        fixture.backend().on("GET", "/clients/catalogs/payment-methods", FakeResponse::json(200, kPayments));
        fixture.backend().on("GET", "/clients/catalogs/states", FakeResponse::json(200, kStates));
        // Forgets the setup traffic, such as /workshops, so tests that count requests see only
        // what the screens do. The check that nothing is looked up without a workshop depends on
        // this.
        fixture.backend().clearRequests();
        NavigationState& navigation = StateRegistry::instance().get<NavigationState>();
        // Destination 2 is the Clients section; it is selected before its page is built with that
        // destination's navigator key.
        navigation.selectDestination(2);
        navigator = AppRoutes::buildPage(2, navigation.navigatorKey(2));
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(navigator);
        // Width defaults to 800. The window must be active so key clicks and focus checks in the
        // keyboard test reach the widgets.
        window.resize(width, 900);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    // The page at the top of the navigator's stack, which is what tests inspect after each push or
    // pop.
    QWidget* top() const { return navigator->topPage(); }
    // Returns null when the top page is some other type; the QVERIFY(screen) checks rely on this.
    template <typename Screen> Screen* topAs() const { return qobject_cast<Screen*>(top()); }

    // Index 0 is "Añadir clientes" and 1 is "Ver clientes". The wait for the home fetch to end in
    // content comes before pressing Space on the card, the way a keyboard user would activate it.
    void tapAction(int index) {
        auto* home = topAs<ClientsScreen>();
        QTRY_COMPARE(home->body(), FetchScreen::Body::content);
        ActionCard* card = home->findChild<ActionCardList*>()->cards().at(index);
        QTest::keyClick(card->findChild<AppCard*>(), Qt::Key_Space);
    }

    // Returns null if the press did not push the batch screen.
    AddClientsScreen* openBatch() {
        tapAction(0);
        return topAs<AddClientsScreen>();
    }

    // The add card of the batch screen, pressed; the client form once it shows.
    ClientForm* openAddForm() {
        // Presses the add card with Space. If no form screen came up, it returns null so the
        // caller's QVERIFY fails.
        auto* batch = topAs<AddClientsScreen>();
        QTest::keyClick(batch->findChild<AddItemCard*>()->card(), Qt::Key_Space);
        auto* screen = topAs<ClientFormScreen>();
        if (!screen)
            return nullptr;
        // QtTest macros return from the enclosing function on failure, which only compiles in a
        // void function, so the wait runs inside a void lambda. The form appears later than its
        // screen, hence the wait.
        [screen] { QTRY_VERIFY(screen->clientForm()); }();
        return screen->clientForm();
    }

    // Types the three required fields and presses Confirm.
    void enterClient(const QString& name, const QString& tin, const QString& phone, const QString& email = QString()) {
        ClientForm* form = openAddForm();
        QVERIFY(form);
        form->controllers().value("name")->setText(name);
        form->controllers().value("tin")->setText(tin);
        form->controllers().value("phone")->setText(phone);
        form->controllers().value("email")->setText(email);
        // Found by its object name, the same name focusedField reports when the button has the
        // focus.
        form->form()->findChild<AppButton*>(QStringLiteral("genericFormSubmit"))->click();
        QTRY_VERIFY(topAs<AddClientsScreen>());
    }

    // Holds the navigator through a margin-free layout, which owns the navigator widget.
    QWidget window;
    // Set once in the constructor.
    SectionNavigator* navigator;
};

QString focusedField(GenericForm* form) {
    for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        if (qobject_cast<FormFieldWidget*>(widget))
            return widget->objectName();
        if (widget == form)
            break;
    }
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QStringLiteral("<none>");
}

// Parses a request body as JSON; nlohmann throws on a body that is not valid JSON, which fails the
// test.
nlohmann::json bodyOf(const FakeRequest& request) {
    return nlohmann::json::parse(request.body.toStdString());
}

} // namespace

class ClientScreensTest final : public QObject {
    Q_OBJECT

private slots:
    // Checks the two home actions and that the batch screen takes the workshop's name and id with
    // Confirm disabled. It also checks that the list asks for page 1 of that workshop exactly
    // once.
    void homeOpensBothScreensForTheSelectedWorkshop() {
        BackendFixture fixture;
        Section section(fixture, true);
        // Registered after Section, so the list opened below gets an empty single page.
        fixture.backend().on("GET", "/clients", FakeResponse::json(200, pageOf("[]", 1, 1)));
        auto* home = section.topAs<ClientsScreen>();
        QVERIFY(home);
        QCOMPARE(home->buildScreenConfig().title, QStringLiteral("Clientes"));
        QTRY_COMPARE(home->body(), FetchScreen::Body::content);
        QStringList labels;
        for (ActionCard* card : home->findChild<ActionCardList*>()->cards())
            labels.append(card->action().label);
        QCOMPARE(labels, (QStringList{"Añadir clientes", "Ver clientes"}));

        section.tapAction(0);
        auto* batch = section.topAs<AddClientsScreen>();
        QVERIFY(batch);
        QCOMPARE(batch->args().title, QStringLiteral("Taller Norte"));
        QCOMPARE(batch->args().id, QStringLiteral("w1"));
        QVERIFY(!batch->cardList()->confirmButton()->isEnabled());
        // Returns to the home screen so that tapAction(1) finds ClientsScreen on top.
        section.navigator->maybePop();

        section.tapAction(1);
        auto* list = section.topAs<ViewClientsScreen>();
        QVERIFY(list);
        QCOMPARE(list->buildScreenConfig().title, QStringLiteral("Taller Norte"));
        // Retries because the list fetches asynchronously; comparing to exactly 1 also shows it
        // does not fetch twice.
        QTRY_COMPARE(fixture.backend().requestsTo("GET", "/clients").size(), 1);
        QCOMPARE(fixture.backend().requestsTo("GET", "/clients").first().query, QByteArray("workshop_id=w1&page=1"));
    }

    void withoutWorkshopTheFormOpensEmptyAndLooksNothingUp() {
        BackendFixture fixture;
        Section section(fixture, false);
        AddClientsScreen* batch = section.openBatch();
        QCOMPARE(batch->args().title, QString());
        QCOMPARE(batch->args().id, QString());
        ClientForm* form = section.openAddForm();
        QVERIFY(form);
        QVERIFY(!form->isReadOnly());
        form->controllers().value("postal_code")->setText(QStringLiteral("24001"));
        // Index 6 of allFields() is postal_code, matching the tab order checked in the keyboard
        // test (name, tin, phone, email, street_line1, street_line2, postal_code). The blur
        // handler is called directly with a code that would otherwise start a lookup.
        form->handleFieldBlur(form->form()->config().allFields().at(6), QStringLiteral("24001"), form->controllers());
        // Lets pending events run, so a request, had one been started, would show in requests().
        QTest::qWait(0);
        QVERIFY(form->paymentMethodOptions().isEmpty() && form->stateOptions().isEmpty());
        // Setup traffic was cleared in Section, so an empty list means the form itself sent
        // nothing.
        QVERIFY(fixture.backend().requests().isEmpty());
    }

    // Waiting for two states means the second catalog has arrived. The recorded order shows
    // payment methods are fetched first, and only the states request carries the workshop.
    void formLoadsBothCatalogsOneAfterTheOther() {
        BackendFixture fixture;
        Section section(fixture, true);
        section.openBatch();
        ClientForm* form = section.openAddForm();
        QTRY_COMPARE(form->stateOptions().size(), 2);
        const QList<FakeRequest> requests = fixture.backend().requests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].path, QByteArray("/clients/catalogs/payment-methods"));
        QCOMPARE(requests[1].path, QByteArray("/clients/catalogs/states"));
        QCOMPARE(requests[1].query, QByteArray("workshop_id=w1"));
        // Payment methods are named in the language of the application, by code (by label without one).
        QCOMPARE(form->paymentMethodOptions(), (QList<FormChoice>{{QStringLiteral("CASH"), QStringLiteral("Efectivo")},
                                                                  {QString(), QStringLiteral("Tarjeta")}}));
        // Setting the controller's text directly must also update the label the select field
        // shows.
        auto* state = qobject_cast<FormSelectField*>(form->form()->fieldWidget("state"));
        form->controllers().value("state")->setText(QStringLiteral("Lugo"));
        QCOMPARE(state->shownText(), QStringLiteral("Lugo"));
    }

    void leavingThePostalCodeFillsCityAndState() {
        BackendFixture fixture;
        Section section(fixture, true);
        fixture.backend().on("GET", "/clients/catalogs/zip-lookup", FakeResponse::json(200, kLeon));
        section.openBatch();
        ClientForm* form = section.openAddForm();
        QTRY_COMPARE(form->stateOptions().size(), 2);
        QWidget* postal = form->form()->fieldWidget("postal_code")->focusTarget();
        postal->setFocus();
        // The spaces are typed on purpose: the query checked below carries "24001", so the code is
        // trimmed before it is sent.
        QTest::keyClicks(postal, QStringLiteral(" 24001 "));
        // Tab moves the focus away, which starts the lookup.
        QTest::keyClick(postal, Qt::Key_Tab);
        QTRY_COMPARE(form->controllers().value("city")->text(), QStringLiteral("León"));
        QCOMPARE(form->controllers().value("state")->text(), QStringLiteral("León"));
        QCOMPARE(qobject_cast<FormSelectField*>(form->form()->fieldWidget("state"))->shownText(),
                 QStringLiteral("León"));
        QCOMPARE(fixture.backend().requestsTo("GET", "/clients/catalogs/zip-lookup").first().query,
                 QByteArray("workshop_id=w1&postal_code=24001"));

        // The same answer again changes nothing; an unknown code says nothing and leaves the fields as typed.
        // Each lookup is awaited to its end, so that no late answer lands after the next step.
        const auto lookUpAgain = [form] {
            // Looks the field up by name and waits for the blur handler's coroutine to finish
            // through QCoro::waitFor.
            for (const FormFieldConfig& field : form->form()->config().allFields()) {
                if (field.name == QStringLiteral("postal_code"))
                    QCoro::waitFor(form->handleFieldBlur(field, QStringLiteral("24001"), form->controllers()));
            }
        };
        // Created after the first fill, so it counts only later city changes. The repeated lookup
        // returns the same city and emits nothing; the only counted change is the setText to "Mi
        // pueblo" below, hence 1.
        QSignalSpy cityChanges(form->controllers().value("city").get(), &TextController::textChanged);
        lookUpAgain();
        QCOMPARE(fixture.backend().requestsTo("GET", "/clients/catalogs/zip-lookup").size(), 2);
        // From here the lookup fails with 404. The city set just before must survive it, and no
        // message may be shown.
        fixture.backend().on("GET", "/clients/catalogs/zip-lookup", FakeResponse::json(404, R"({"message":"no"})"));
        form->controllers().value("city")->setText(QStringLiteral("Mi pueblo"));
        lookUpAgain();
        QCOMPARE(fixture.backend().requestsTo("GET", "/clients/catalogs/zip-lookup").size(), 3);
        QCOMPARE(cityChanges.size(), 1);
        QCOMPARE(form->controllers().value("city")->text(), QStringLiteral("Mi pueblo"));
        QVERIFY(fixture.messages().texts().isEmpty());
    }

    void threeClientsGoOutInOneRequestAndTheScreenCloses() {
        BackendFixture fixture;
        Section section(fixture, true);
        fixture.backend().on("POST", "/clients", FakeResponse::json(201, kStored));
        AddClientsScreen* batch = section.openBatch();
        // Name and TIN are typed with spaces around them; the body below keeps the name as typed
        // but trims the TIN.
        section.enterClient(QStringLiteral(" Ana Ruiz "), QStringLiteral(" 12345678Z "), QStringLiteral("600123123"),
                            QStringLiteral("ana@example.com"));
        section.enterClient(QStringLiteral("Bruno Gil"), QStringLiteral("X7654321B"), QStringLiteral("611"));
        section.enterClient(QStringLiteral("Carla Sanz"), QStringLiteral("Y1"), QStringLiteral("622"));
        QCOMPARE(batch->pendingList().size(), 3);
        QVERIFY(batch->cardList()->confirmButton()->isEnabled());

        batch->cardList()->confirmButton()->click();
        // Depth 1 means the batch screen was popped after the 201, leaving only the home screen.
        QTRY_COMPARE(section.navigator->depth(), 1);
        QVERIFY(section.topAs<ClientsScreen>());
        const QList<FakeRequest> posts = fixture.backend().requestsTo("POST", "/clients");
        QCOMPARE(posts.size(), 1);
        const nlohmann::json sent = bodyOf(posts.first());
        QCOMPARE(sent.size(), 3u);
        QCOMPARE(sent[0]["name"], " Ana Ruiz ");
        QCOMPARE(sent[0]["tin"], "12345678Z");
        QCOMPARE(sent[0]["workshop_id"], "w1");
        QCOMPARE(sent[0]["email"], "ana@example.com");
        QCOMPARE(sent[1]["name"], "Bruno Gil");
        // Bruno was entered without an e-mail, so the empty text goes out as null rather than as
        // an empty string.
        QVERIFY(sent[1]["email"].is_null());
        QCOMPARE(sent[2]["name"], "Carla Sanz");
        // Each client carries a temporary id of the form temp-<digits>. Still counting 3 after
        // removing duplicates shows the three ids differ.
        QStringList ids;
        for (const auto& client : sent)
            ids.append(QString::fromStdString(client["id"].get<std::string>()));
        ids.removeDuplicates();
        QCOMPARE(ids.size(), 3);
        for (const QString& id : ids)
            QVERIFY2(QRegularExpression(QStringLiteral("^temp-\\d+$")).match(id).hasMatch(), qPrintable(id));
    }

    void twoClientsSavedWithinOneMillisecondAreBothKept() {
        BackendFixture fixture;
        Section section(fixture, true);
        AddClientsScreen* batch = section.openBatch();
        ClientForm* form = section.openAddForm();
        FormValues values;
        values.insert(QStringLiteral("name"), QStringLiteral("Ana"));
        values.insert(QStringLiteral("tin"), QStringLiteral("1"));
        values.insert(QStringLiteral("phone"), QStringLiteral("6"));
        // Two submits with no wait between them create both clients at once; their ids must still
        // differ and both stay in the batch.
        form->handleSubmit(values);
        // Reuses the same map and changes only the name, so the two clients differ by name alone.
        values.insert(QStringLiteral("name"), QStringLiteral("Bruno"));
        form->handleSubmit(values);
        QCOMPARE(batch->pendingList().size(), 2);
        QVERIFY(batch->pendingList()[0].id != batch->pendingList()[1].id);
    }

    void aRefusedBatchStaysForAnotherTry() {
        BackendFixture fixture;
        Section section(fixture, true);
        // The queued 409 is served to the first POST ahead of the standing 201, so the first try
        // fails and the retry succeeds.
        fixture.backend().enqueue("POST", "/clients", FakeResponse::json(409, R"({"message":"NIF repetido"})"));
        fixture.backend().on("POST", "/clients", FakeResponse::json(201, kStored));
        AddClientsScreen* batch = section.openBatch();
        section.enterClient(QStringLiteral("Ana"), QStringLiteral("1"), QStringLiteral("6"));
        section.enterClient(QStringLiteral("Bruno"), QStringLiteral("2"), QStringLiteral("7"));

        // A second press while the first upload runs sends nothing more.
        batch->cardList()->confirmButton()->click();
        // Checked right after the click: the sending flag and busy overlay are already set before
        // any answer arrives, which makes the next click send nothing.
        QVERIFY(batch->isSending() && batch->busyOverlay()->isBusy());
        batch->cardList()->confirmButton()->click();
        // The shown error is "Error al crear clientes: " followed by the server's message.
        QTRY_COMPARE(fixture.messages().texts(), QStringList{QStringLiteral("Error al crear clientes: NIF repetido")});
        QTRY_VERIFY(!batch->isSending());
        QCOMPARE(section.top(), batch);
        QCOMPARE(batch->pendingList().size(), 2);
        QVERIFY(batch->cardList()->confirmButton()->isEnabled());
        // There is still one POST, so the click during sending added none.
        QCOMPARE(fixture.backend().requestsTo("POST", "/clients").size(), 1);
        // Shown here, so not kept among the waiting operations.
        QCOMPARE(StateRegistry::instance().get<OperationJournal>().waitingCount(), 0);

        batch->cardList()->confirmButton()->click();
        QTRY_COMPARE(section.navigator->depth(), 1);
        const QList<FakeRequest> posts = fixture.backend().requestsTo("POST", "/clients");
        QCOMPARE(posts.size(), 2);
        // The retry sends exactly the same body, so the temporary ids survive a failed try.
        QCOMPARE(posts[1].body, posts[0].body);
    }

    void aBatchWhoseAnswerIsLostIsKeptAndStoredOnce() {
        BackendFixture fixture;
        Section section(fixture, true);
        // Both the attempt and the network layer's own resend lose their answer.
        fixture.backend().enqueue("POST", "/clients", FakeResponse::dropped());
        fixture.backend().enqueue("POST", "/clients", FakeResponse::dropped());
        // The third POST gets this standing 201, which lets the journal store the batch.
        fixture.backend().on("POST", "/clients", FakeResponse::json(201, kStored));
        AddClientsScreen* batch = section.openBatch();
        section.enterClient(QStringLiteral("Ana"), QStringLiteral("1"), QStringLiteral("6"));

        batch->cardList()->confirmButton()->click();
        // A second click straight away; the checks below still find a single journal entry.
        batch->cardList()->confirmButton()->click();
        // The screen closes even though no answer arrived, because the batch is kept in the
        // journal and the message says it will be sent later.
        QTRY_COMPARE(section.navigator->depth(), 1);
        QCOMPARE(fixture.messages().texts(),
                 QStringList{QStringLiteral("Guardado en este equipo: se enviará cuando vuelva la conexión.")});
        OperationJournal& journal = StateRegistry::instance().get<OperationJournal>();
        QCOMPARE(journal.entries().size(), 1);
        const QString id = journal.entries().first().id;
        // Retries because the journal keeps resending in the background until the 201 arrives.
        QTRY_COMPARE(journal.entry(id)->state, JournalState::stored);
        const QList<FakeRequest> posts = fixture.backend().requestsTo("POST", "/clients");
        QCOMPARE(posts.size(), 3);
        // Every POST carries the journal entry's id as its Idempotency-Key, so all three tries
        // name the same operation.
        for (const FakeRequest& post : posts)
            QCOMPARE(post.header("Idempotency-Key"), id.toUtf8());
    }

    void leavingWithClientsNotSentAsksFirst() {
        BackendFixture fixture;
        Section section(fixture, true);
        QStringList asked;
        ConfirmationAnswer answer = ConfirmationAnswer::no;
        // The responder answers in place of the user. It records each question as "title /
        // message" and returns the current answer, which the test switches below.
        ConfirmationDialog::setResponder([&](const ConfirmationRequest& request) {
            asked.append(request.title + QStringLiteral(" / ") + request.message);
            return answer;
        });
        section.openBatch();
        // With an empty batch, the pop goes through without a question.
        QVERIFY(QCoro::waitFor(section.navigator->requestPop()));
        QVERIFY(asked.isEmpty());

        AddClientsScreen* batch = section.openBatch();
        section.enterClient(QStringLiteral("Ana"), QStringLiteral("1"), QStringLiteral("6"));
        // With one client and the answer "no", the pop is refused and the batch stays on top. The
        // message counts the unsent clients, here 1.
        QVERIFY(!QCoro::waitFor(section.navigator->requestPop()));
        QCOMPARE(section.top(), batch);
        QCOMPARE(asked, QStringList{QStringLiteral("¿Descartar los clientes sin enviar? / Hay 1 cliente sin enviar. "
                                                   "Si sale ahora, se perderá.")});
        answer = ConfirmationAnswer::yes;
        QVERIFY(QCoro::waitFor(section.navigator->requestPop()));
        QCOMPARE(section.navigator->depth(), 1);
        // The responder captures this test's locals by reference, so it is cleared before they go
        // out of scope.
        ConfirmationDialog::setResponder({});
    }

    void leavingWhileTheBatchIsSentAsksNothing() {
        using namespace std::chrono_literals;
        BackendFixture fixture;
        Section section(fixture, true);
        // The 300 ms delay keeps the batch in the sending state while the pop is requested.
        fixture.backend().on("POST", "/clients", FakeResponse::json(201, kStored).after(300ms));
        bool asked = false;
        ConfirmationDialog::setResponder([&](const ConfirmationRequest&) {
            asked = true;
            return ConfirmationAnswer::no;
        });
        AddClientsScreen* batch = section.openBatch();
        section.enterClient(QStringLiteral("Ana"), QStringLiteral("1"), QStringLiteral("6"));
        batch->cardList()->confirmButton()->click();
        QVERIFY(batch->isSending());

        // The journal holds the batch: leaving loses nothing, and it is stored once all the same.
        QVERIFY(QCoro::waitFor(section.navigator->requestPop()));
        QVERIFY(!asked);
        QCOMPARE(section.navigator->depth(), 1);
        const OperationJournal& journal = StateRegistry::instance().get<OperationJournal>();
        QTRY_COMPARE(journal.entries().size(), 1);
        QTRY_COMPARE(journal.entries().first().state, JournalState::stored);
        // Leaving neither cancelled nor repeated the upload: there is exactly one POST.
        QCOMPARE(fixture.backend().requestsTo("POST", "/clients").size(), 1);
        // Cleared for the same reason as in the previous test: the lambda captures a local by
        // reference.
        ConfirmationDialog::setResponder({});
    }

    void cardsShowContactDataAndRemoveDisablesConfirm() {
        BackendFixture fixture;
        Section section(fixture, true);
        AddClientsScreen* batch = section.openBatch();
        section.enterClient(QStringLiteral("Ana"), QStringLiteral("1"), QStringLiteral("600"),
                            QStringLiteral("ana@example.com"));
        // The card's contact label joins e-mail and phone with a line break, e-mail first.
        auto* card = batch->findChild<ClientCard*>();
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("clientCardContact"))->text(),
                 QStringLiteral("ana@example.com\n600"));
        // Both buttons' accessible names include the client's name, so each card's actions are
        // told apart.
        QCOMPARE(card->openButton()->accessibleName(), QStringLiteral("Abrir Ana"));
        QCOMPARE(card->removeButton()->accessibleName(), QStringLiteral("Quitar Ana"));

        // Removing the only client empties the batch, and Confirm is disabled again as on an empty
        // start.
        card->removeButton()->click();
        QTRY_VERIFY(batch->pendingList().isEmpty());
        QVERIFY(!batch->cardList()->confirmButton()->isEnabled());

        // Without e-mail and phone only the name shows.
        Client bare;
        bare.name = QStringLiteral("Bruno");
        // Built directly with empty second and third arguments. With no e-mail or phone, the
        // contact label is not created at all.
        ClientCard bareCard(bare, {}, {});
        QVERIFY(!bareCard.findChild<QLabel*>(QStringLiteral("clientCardContact")));
    }

    void anOpenedCardShowsTheClientReadOnly() {
        BackendFixture fixture;
        Section section(fixture, true);
        AddClientsScreen* batch = section.openBatch();
        section.enterClient(QStringLiteral("Ana"), QStringLiteral("1"), QStringLiteral("600"));
        // A copy is kept to check afterwards that viewing changed nothing.
        const Client entered = batch->pendingList().first();

        batch->findChild<ClientCard*>()->openButton()->click();
        auto* screen = section.topAs<ClientFormScreen>();
        QVERIFY(screen);
        QTRY_VERIFY(screen->clientForm());
        ClientForm* form = screen->clientForm();
        // The read-only form still loads its catalogs, so the wait is the same as for an editable
        // one.
        QTRY_COMPARE(form->stateOptions().size(), 2);
        QVERIFY(form->isReadOnly());
        // Every field widget must be disabled, checked by name so a failure reports the field.
        for (const FormFieldConfig& field : form->form()->config().allFields())
            QVERIFY2(!form->form()->fieldWidget(field.name)->isEnabled(), qPrintable(field.name));
        QCOMPARE(form->controllers().value("name")->text(), QStringLiteral("Ana"));

        // Submitting the read-only form returns to the batch without adding or changing a client.
        form->form()->findChild<AppButton*>(QStringLiteral("genericFormSubmit"))->click();
        QTRY_COMPARE(section.top(), batch);
        QCOMPARE(batch->pendingList(), QList<Client>{entered});
    }

    void theFormWorksFromTheKeyboard() {
        BackendFixture fixture;
        Section section(fixture, true);
        AddClientsScreen* batch = section.openBatch();
        ClientForm* form = section.openAddForm();
        QTRY_COMPARE(form->stateOptions().size(), 2);
        GenericForm* generic = form->form();
        // Retries because the focus may reach the first field only after the form shows.
        QTRY_COMPARE(focusedField(generic), QStringLiteral("name"));

        // Tab visits the fields in order, then the submit button.
        QStringList visited{focusedField(generic)};
        // Eleven Tabs from name reach the ten other fields and then the submit button, twelve
        // entries in all.
        for (int step = 0; step < 11; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.append(focusedField(generic));
        }
        QCOMPARE(visited, (QStringList{"name", "tin", "phone", "email", "street_line1", "street_line2", "postal_code",
                                       "state", "city", "payment_method", "bin", "genericFormSubmit"}));

        // A failed check takes the focus to the first field in error.
        generic->fieldWidget("name")->focusTarget()->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ana"));
        generic->fieldWidget("bin")->focusTarget()->setFocus();
        // Return in the last field submits. With only the name filled, validation fails and the
        // focus goes to tin, the first empty required field.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(focusedField(generic), QStringLiteral("tin"));
        QCOMPARE(generic->fieldWidget("tin")->errorText(), QStringLiteral("Introduzca nif"));

        // Enter moves on to the next field.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1Z"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(focusedField(generic), QStringLiteral("phone"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("600"));

        // The state selector opens from the keyboard with its search box ready.
        generic->fieldWidget("state")->setFocus();
        // Return on the select field opens the selector, whose search box then takes the focus.
        QTest::keyClick(generic->fieldWidget("state"), Qt::Key_Return);
        FormSelectorDialog* dialog = nullptr;
        // The double parentheses keep the assignment as the macro's condition.
        QTRY_VERIFY((dialog = section.window.findChild<FormSelectorDialog*>()));
        QTRY_VERIFY(QApplication::focusWidget() && qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        // Upper-case "LUG" still finds "Lugo", so the search ignores case, and "León" is filtered
        // out.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("LUG"));
        QCOMPARE(dialog->shownChoices(), QStringList{QStringLiteral("Lugo")});
        dialog->choose(QStringLiteral("Lugo"));
        QTRY_COMPARE(form->controllers().value("state")->text(), QStringLiteral("Lugo"));
        // The window manager gives the window back once the selector has gone; the choice keeps the focus.
        section.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&section.window));
        QCOMPARE(focusedField(generic), QStringLiteral("state"));

        // Enter in the last field submits.
        generic->fieldWidget("bin")->focusTarget()->setFocus();
        // Return in bin, the last field, submits now that name, tin and phone are filled.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(section.top(), batch);
        QCOMPARE(batch->pendingList().size(), 1);
        QCOMPARE(batch->pendingList().first().state, QStringLiteral("Lugo"));
    }

    void listShowsDashesAndSearchesThePage() {
        BackendFixture fixture;
        Section section(fixture, true);
        // Page 1 of 3, holding the two clients.
        fixture.backend().on("GET", "/clients", FakeResponse::json(200, pageOf(kTwoClients, 1, 3)));
        section.tapAction(1);
        auto* list = section.topAs<ViewClientsScreen>();
        QTRY_VERIFY(list->table() && list->table()->rows().size() == 2);
        SearchableTable<Client>* table = list->table();
        const TableDataView* view = table->dataView();
        // Columns 0 to 2 hold name, TIN and e-mail. The second client has no e-mail or phone, so
        // both of its cells show "-".
        QCOMPARE(view->cellText(0, 0), QStringLiteral("Ana Ruiz"));
        QCOMPARE(view->cellText(0, 2), QStringLiteral("ana@example.com"));
        QCOMPARE(view->cellText(1, 1), QStringLiteral("X7654321B"));
        QCOMPARE(view->cellText(1, 2), QStringLiteral("-"));
        QCOMPARE(view->cellText(1, 3), QStringLiteral("-"));

        // "123 1" occurs only in the first client's phone "600 123 123", so the search reaches the
        // phone text, space included.
        list->applyFilter(QStringLiteral("123 1"));
        QTRY_COMPARE(table->rows().size(), 1);
        QCOMPARE(table->rows().first().id, QStringLiteral("c1"));
        // Lower-case "x765" finds the second client's TIN "X7654321B", so case is ignored.
        list->applyFilter(QStringLiteral("x765"));
        QCOMPARE(table->rows().first().id, QStringLiteral("c2"));
        // The dash shown for missing values is not searched: no row matches and the empty text
        // shows.
        list->applyFilter(QStringLiteral("-"));
        QVERIFY(table->rows().isEmpty());
        QVERIFY(table->showsEmptyText());
        QCOMPARE(table->emptyLabel()->text(), QStringLiteral("No hay clientes"));

        // Another page; a page that fails says why and leaves the rows shown.
        fixture.backend().on("GET", "/clients", FakeResponse::json(500, R"({"message":"caído"})"));
        // Asks for page 2; the 500 answer registered above fails it.
        list->onPageChanged(2);
        QTRY_COMPARE(fixture.messages().texts(), QStringList{QStringLiteral("Error al obtener clientes: caído")});
        // Page 2 is requested for the same workshop.
        QCOMPARE(fixture.backend().requestsTo("GET", "/clients").last().query, QByteArray("workshop_id=w1&page=2"));
        // After the failure, the screen returns to content and keeps the two rows of page 1.
        QTRY_COMPARE(list->body(), FetchScreen::Body::content);
        QCOMPARE(list->items().size(), 2);
    }
};

QTEST_MAIN(ClientScreensTest)
#include "test_client_screens.moc"
