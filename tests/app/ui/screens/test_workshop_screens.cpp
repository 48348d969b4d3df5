// Workshop selection and creation against the fake backend: what is listed and marked, what choosing stores and
// says, the empty list leading to creation and back, and what the creation form sends or refuses.

#include "app/backend_fixture.h"
#include "l10n/app_localizations_resolver.h"
#include "models/forms/workshop_form_config.h"
#include "navigation/app_routes.h"
#include "navigation/section_navigator.h"
#include "state/account_config_state.h"
#include "state/navigation_state.h"
#include "state/state_registry.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/selectors/item_selector_row.h"
#include "ui/forms/form_field_widget.h"
#include "ui/forms/generic_form.h"
#include "ui/screens/settings/create_workshop_screen.h"
#include "ui/screens/settings/settings_entry_row.h"
#include "ui/screens/settings/settings_screen.h"
#include "ui/screens/settings/workshop_selection_screen.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Two workshops in order, w1 in EUR then w2 in USD; the first is the one marked when the stored id
// is not listed.
const QByteArray kTwo =
    R"([{"id":"w1","name":"Taller Norte","currency":"EUR"},{"id":"w2","name":"Taller Sur","currency":"USD"}])";
// What a successful POST /workshops returns.
const QByteArray kCreated = R"({"id":"w3","name":"Nuevo","currency":"GBP"})";

// The Settings section in a window, with the stored workshop (if any) already loaded.
struct Settings {
    // Starts a session and either stores a workshop id or, with none stored, queues one empty
    // /workshops answer, then waits for account config to be ready.
    Settings(BackendFixture& fixture, const std::optional<QString>& storedWorkshop) : m_fixture(fixture) {
        fixture.storeSession();
        if (storedWorkshop)
            fixture.store().set(QStringLiteral("selected_workshop_id"), *storedWorkshop);
        else
            fixture.backend().enqueue("GET", "/workshops", FakeResponse::json(200, "[]"));
        QTRY_VERIFY(StateRegistry::instance().get<AccountConfigState>().isReady());
        // Clearing here keeps setup requests out of the counts the tests check.
        fixture.backend().clearRequests();
        NavigationState& navigation = StateRegistry::instance().get<NavigationState>();
        // Index 4 both selects the destination and builds its page with that destination's
        // navigator key.
        navigation.selectDestination(4);
        navigator = AppRoutes::buildPage(4, navigation.navigatorKey(4));
        // The layout reparents the navigator to window, which then owns it; zero margins let the
        // page fill the 800 by 700 window.
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(navigator);
        window.resize(800, 700);
        window.show();
    }

    // Pushes the selection route with a plain title and waits until its body shows content.
    WorkshopSelectionScreen* openSelection() {
        navigator->push(AppRoutes::settingsWorkshopSelect, std::make_shared<const BaseArgs>(QStringLiteral("Sel")));
        auto* screen = qobject_cast<WorkshopSelectionScreen*>(navigator->topPage());
        // QTRY_COMPARE returns from the enclosing function on failure, which only compiles in a
        // void function, so the check runs inside a lambda that returns nothing.
        [screen] { QTRY_COMPARE(screen->body(), FetchScreen::Body::content); }();
        return screen;
    }
    // Null when the top page is not a creation screen, which lets tests assert where navigation
    // ended up.
    CreateWorkshopScreen* creation() const { return qobject_cast<CreateWorkshopScreen*>(navigator->topPage()); }

    // Only rows visible within the top page count, so rows that exist but are hidden are left out.
    QList<ItemSelectorRow*> rows() const {
        QList<ItemSelectorRow*> shown;
        for (ItemSelectorRow* row : navigator->topPage()->findChildren<ItemSelectorRow*>())
            if (row->isVisibleTo(navigator->topPage()))
                shown.append(row);
        return shown;
    }
    QString marked() const {
        for (ItemSelectorRow* row : rows())
            if (row->isChecked())
                return row->text();
        return QStringLiteral("<none>");
    }
    // Null when no visible row has exactly that text, which lets QTRY_VERIFY wait for the list to
    // load.
    ItemSelectorRow* row(const QString& label) const {
        for (ItemSelectorRow* row : rows())
            if (row->text() == label)
                return row;
        return nullptr;
    }

    BackendFixture& m_fixture;
    QWidget window;
    // Built in the constructor and owned by window through the layout.
    SectionNavigator* navigator;
};

// Name and VAT only; the currency field keeps its initial value, EUR.
void fill(CreateWorkshopScreen* screen, const QString& name, const QString& vat) {
    screen->form()->controllers().value(QStringLiteral("name"))->setText(name);
    screen->form()->controllers().value(QStringLiteral("vat"))->setText(vat);
}

// The generic form's submit button, found by object name.
void submit(CreateWorkshopScreen* screen) {
    screen->findChild<AppButton*>(QStringLiteral("genericFormSubmit"))->click();
}

} // namespace

class WorkshopScreensTest final : public QObject {
    Q_OBJECT

private slots:
    void listMarksTheSelectedWorkshopOrElseTheFirst_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("marked");
        // A listed stored id marks its own row; an unlisted one, w9, falls back to the first row.
        QTest::newRow("stored and listed") << QStringLiteral("w2") << QStringLiteral("Taller Sur");
        QTest::newRow("stored, not listed") << QStringLiteral("w9") << QStringLiteral("Taller Norte");
    }

    void listMarksTheSelectedWorkshopOrElseTheFirst() {
        QFETCH(QString, stored);
        QFETCH(QString, marked);
        BackendFixture fixture;
        Settings settings(fixture, stored);
        // The standing answer is set after setup, so only the list fetched by the selection screen
        // uses it.
        fixture.backend().on("GET", "/workshops", FakeResponse::json(200, kTwo));
        settings.openSelection();
        QTRY_COMPARE(settings.rows().size(), 2);
        QCOMPARE(settings.marked(), marked);
        // Marking is not choosing: the selection stays until the user picks one.
        QCOMPARE(StateRegistry::instance().get<AccountConfigState>().selectedWorkshopId(), stored);
    }

    void choosingStoresTheWorkshopAndSaysSo() {
        BackendFixture fixture;
        Settings settings(fixture, QStringLiteral("w1"));
        fixture.backend().on("GET", "/workshops", FakeResponse::json(200, kTwo));
        settings.openSelection();
        QTRY_VERIFY(settings.row(QStringLiteral("Taller Sur")));
        // The log is cleared so only writes caused by the click are checked.
        fixture.store().clearLog();

        // Choosing stores the id and currency of that row's workshop, w2 in USD, and confirms by
        // name.
        settings.row(QStringLiteral("Taller Sur"))->click();
        QTRY_COMPARE(settings.marked(), QStringLiteral("Taller Sur"));
        QCOMPARE(fixture.store().value(QStringLiteral("selected_workshop_id")), QStringLiteral("w2"));
        QCOMPARE(fixture.store().value(QStringLiteral("selected_currency")), QStringLiteral("USD"));
        QCOMPARE(fixture.messages().texts().last(), QStringLiteral("Taller «Taller Sur» seleccionado"));

        // The workshop already selected: nothing written, the message all the same.
        fixture.store().clearLog();
        settings.row(QStringLiteral("Taller Sur"))->click();
        // A second message arrives even though nothing was written to the store.
        QTRY_COMPARE(fixture.messages().texts().size(), 2);
        QVERIFY(fixture.store().log().isEmpty());
    }

    void emptyListLeadsToCreationAndReloadsInPlace() {
        BackendFixture fixture;
        Settings settings(fixture, std::nullopt);
        // Two queued answers: the empty list on opening, then both workshops for the reload after
        // creation.
        fixture.backend().enqueue("GET", "/workshops", FakeResponse::json(200, "[]"));
        fixture.backend().enqueue("GET", "/workshops", FakeResponse::json(200, kTwo));
        fixture.backend().on("POST", "/workshops", FakeResponse::json(201, kCreated));
        WorkshopSelectionScreen* selection = settings.openSelection();
        QCOMPARE(selection->findChild<QLabel*>(QStringLiteral("noWorkshopsTitle"))->text(),
                 QStringLiteral("Sin talleres"));
        QCOMPARE(selection->findChild<QLabel*>(QStringLiteral("noWorkshopsText"))->text(),
                 QStringLiteral("Cree su primer taller para comenzar."));

        // The empty view's button pushes the creation screen.
        selection->findChild<AppButton*>(QStringLiteral("createFirstWorkshop"))->click();
        CreateWorkshopScreen* creation = settings.creation();
        QVERIFY(creation);
        fill(creation, QStringLiteral("Nuevo"), QStringLiteral("21.5"));
        submit(creation);

        // After creating, navigation returns to the same selection instance rather than a new
        // page.
        QTRY_COMPARE(settings.navigator->topPage(), selection);
        // That instance reloads in place, ending with two rows and a content body.
        QTRY_COMPARE(settings.rows().size(), 2);
        QCOMPARE(selection->body(), FetchScreen::Body::content);
        // Nothing is stored, so the first workshop is marked.
        QCOMPARE(settings.marked(), QStringLiteral("Taller Norte"));
        // Only the creation message appears; no selection message follows.
        QCOMPARE(fixture.messages().texts(), QStringList{QStringLiteral("Taller creado")});
        // Two list requests since setup: the opening fetch and the reload.
        QCOMPARE(fixture.backend().requestsTo("GET", "/workshops").size(), 2);
        // Creating does not select.
        QVERIFY(!StateRegistry::instance().get<AccountConfigState>().selectedWorkshopId());
    }

    void creationSendsNameCurrencyAndVat() {
        BackendFixture fixture;
        Settings settings(fixture, QStringLiteral("w1"));
        fixture.backend().on("POST", "/workshops", FakeResponse::json(201, kCreated));
        // Opened from the settings row instead of from the empty list.
        settings.navigator->findChild<SettingsEntryRow*>(QStringLiteral("settingsCreateWorkshop"))->click();
        CreateWorkshopScreen* creation = settings.creation();
        QVERIFY(creation);
        // A padded name and a comma decimal test trimming and parsing: the body carries "Nuevo"
        // and 21.5.
        fill(creation, QStringLiteral("  Nuevo "), QStringLiteral(" 21,5"));
        creation->form()->controllers().value(QStringLiteral("currency"))->setText(QStringLiteral("GBP"));
        submit(creation);

        // Depth 1 means the creation page was popped and only the settings root remains.
        QTRY_COMPARE(settings.navigator->depth(), 1);
        const QList<FakeRequest> posts = fixture.backend().requestsTo("POST", "/workshops");
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts.first().body, QByteArray(R"({"name":"Nuevo","currency":"GBP","vat":21.5})"));
        // Opened from the settings screen, nothing is reloaded afterwards.
        QVERIFY(fixture.backend().requestsTo("GET", "/workshops").isEmpty());
    }

    void creationRefusals() {
        BackendFixture fixture;
        Settings settings(fixture, QStringLiteral("w1"));
        // Pushed directly by route, with no POST answer set until the backend case below.
        settings.navigator->push(AppRoutes::settingsWorkshopCreate,
                                 std::make_shared<const BaseArgs>(QStringLiteral("Crear taller")));
        CreateWorkshopScreen* creation = settings.creation();

        // Two decimal separators are no number: the field says so and nothing is sent.
        fill(creation, QStringLiteral("Nuevo"), QStringLiteral("1.021,5"));
        // Both a dot and a comma, as in 1.021,5, are rejected by the field validator.
        submit(creation);
        QCOMPARE(creation->form()->fieldWidget(QStringLiteral("vat"))->errorText(),
                 QStringLiteral("Introduzca un número válido"));

        // A blank VAT passes the field but not the submission.
        fill(creation, QStringLiteral("Nuevo"), QString());
        // An empty VAT passes its field validator but fails when parsed at submit, so the error
        // arrives as a validation message.
        submit(creation);
        QTRY_COMPARE(fixture.messages().texts(),
                     QStringList{QStringLiteral("Error de validación: Exception: Introduzca un número válido")});

        // A blank name is refused by its field.
        fill(creation, QStringLiteral("   "), QStringLiteral("4"));
        // Three spaces count as an empty name.
        submit(creation);
        QCOMPARE(creation->form()->fieldWidget(QStringLiteral("name"))->errorText(),
                 QStringLiteral("Introduzca nombre"));
        // None of the three submissions reached the backend.
        QVERIFY(fixture.backend().requestsTo("POST", "/workshops").isEmpty());

        // The backend refuses: its message, then the form's, and everything typed stays.
        fixture.messages().clear();
        // From here the backend refuses with 422 and a reason.
        fixture.backend().on("POST", "/workshops", FakeResponse::json(422, R"({"message":"Nombre repetido"})"));
        fill(creation, QStringLiteral("Nuevo"), QStringLiteral("21"));
        submit(creation);
        // Both messages are awaited before comparing: the backend's reason under the
        // create-workshops wording, then the form's validation message.
        QTRY_COMPARE(fixture.messages().texts().size(), 2);
        QCOMPARE(fixture.messages().texts(), (QStringList{QStringLiteral("Error al crear talleres: Nombre repetido"),
                                                          QStringLiteral("Error de validación: Exception")}));
        // The creation screen stays on top with the typed name intact.
        QCOMPARE(settings.creation(), creation);
        QCOMPARE(creation->form()->controllers().value(QStringLiteral("name"))->text(), QStringLiteral("Nuevo"));
        // The sent body shows the default EUR and the whole VAT 21 written as 21.0.
        QCOMPARE(fixture.backend().requestsTo("POST", "/workshops").first().body,
                 QByteArray(R"({"name":"Nuevo","currency":"EUR","vat":21.0})"));
    }

    void aFailedListSaysWhyAndShowsTheEmptyView() {
        BackendFixture fixture;
        Settings settings(fixture, QStringLiteral("w1"));
        fixture.backend().on("GET", "/workshops", FakeResponse::json(500, R"({"message":"caído"})"));
        WorkshopSelectionScreen* selection = settings.openSelection();
        // The empty view appears even though the failure was not an empty list.
        QVERIFY(selection->findChild<QLabel*>(QStringLiteral("noWorkshopsTitle")));
        // The message names the fetch and the backend's reason.
        QCOMPARE(fixture.messages().texts(), QStringList{QStringLiteral("Error al obtener talleres: caído")});
    }

    void workshopFormDescription() {
        // Built with US English texts, independent of the current locale.
        const FormConfig config =
            WorkshopFormConfig::createConfig(AppLocalizationsResolver::localizationsFor(AppLocale::enUS()));
        QCOMPARE(config.submitLabel, QStringLiteral("Create workshop"));
        QCOMPARE(config.sections.size(), 1);
        QCOMPARE(config.sections.first().title, QStringLiteral("Workshop settings"));
        const QList<FormFieldConfig> fields = config.allFields();
        // Three fields in order: name, currency and VAT.
        QCOMPARE(fields.size(), 3);
        QCOMPARE(fields.at(1).initialValue, QStringLiteral("EUR"));
        QList<FormChoice> choices = fields.at(1).choices();
        // Choices are code and name pairs in alphabetical order of code.
        QCOMPARE(choices, (QList<FormChoice>{{QStringLiteral("EUR"), QStringLiteral("Euro")},
                                             {QStringLiteral("GBP"), QStringLiteral("British Pound")},
                                             {QStringLiteral("USD"), QStringLiteral("US Dollar")}}));
        // A single space counts as no name; a blank currency is refused; a blank VAT passes its
        // field.
        QCOMPARE(fields.at(0).validator(QStringLiteral(" ")), QStringLiteral("Please enter a name"));
        QCOMPARE(fields.at(1).validator(QString()), QStringLiteral("Please enter a currency"));
        QCOMPARE(fields.at(2).validator(QString()), std::nullopt);
        QCOMPARE(fields.at(2).validator(QStringLiteral("abc")), QStringLiteral("Please enter a valid number"));
        // parseVat trims, accepts a comma as the decimal separator and gives nullopt when a dot
        // and a comma both appear.
        QCOMPARE(WorkshopFormConfig::parseVat(QStringLiteral(" 21.5 ")), 21.5);
        QCOMPARE(WorkshopFormConfig::parseVat(QStringLiteral("21,5")), 21.5);
        QCOMPARE(WorkshopFormConfig::parseVat(QStringLiteral("1.021,5")), std::nullopt);
    }
};

QTEST_MAIN(WorkshopScreensTest)
#include "test_workshop_screens.moc"
