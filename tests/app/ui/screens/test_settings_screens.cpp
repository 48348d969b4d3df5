// The Settings section inside the real root view: its entries, the language screen, signing out (this device and
// the others), and the workshop pill that jumps to workshop selection.

#include "app/backend_fixture.h"
#include "app/recording_message_anchor.h"
#include "app/test_jwt.h"
#include "main/app.h"
#include "main/app_shell.h"
#include "navigation/app_navigation_scaffold.h"
#include "navigation/app_routes.h"
#include "navigation/app_side_nav.h"
#include "navigation/section_navigator.h"
#include "services/auth/auth_service.h"
#include "state/account_config_state.h"
#include "state/auth_state.h"
#include "state/navigation_state.h"
#include "state/state_registry.h"
#include "ui/components/dialogs/confirmation_dialog.h"
#include "ui/components/selectors/item_selector_row.h"
#include "ui/components/shell/app_title_bar.h"
#include "ui/components/shell/nav_item.h"
#include "ui/components/shell/workshop_pill.h"
#include "ui/screens/settings/locale_selection_screen.h"
#include "ui/screens/settings/settings_entry_row.h"
#include "ui/screens/settings/settings_screen.h"
#include "ui/screens/settings/workshop_selection_screen.h"

#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <QtTest>

#include <qcorotask.h>

namespace {

const QByteArray kMe = R"({"user":{"id":"u1","email":"ana@example.com"}})";
const QByteArray kWorkshops = R"([{"id":"w1","name":"Taller Norte","currency":"EUR"}])";

NavigationState& navigation() {
    return StateRegistry::instance().get<NavigationState>();
}

// The root view signed in, at a given width, on the Settings section.
struct SignedIn {
    SignedIn(BackendFixture& fixture, int width) {
        fixture.storeSession();
        fixture.store().set(QStringLiteral("selected_workshop_id"), QStringLiteral("w1"));
        fixture.store().set(QStringLiteral("selected_workshop_name"), QStringLiteral("Taller Norte"));
        fixture.store().set(QStringLiteral("selected_currency"), QStringLiteral("EUR"));
        fixture.backend().on("GET", "/auth/me", FakeResponse::json(200, kMe));
        fixture.backend().on("GET", "/workshops", FakeResponse::json(200, kWorkshops));
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        app = new App;
        layout->addWidget(app);
        window.resize(width, 720);
        window.show();
        QTRY_COMPARE(app->page(), App::Page::shell);
        QTRY_VERIFY(StateRegistry::instance().get<AccountConfigState>().isReady());
    }

    AppShell* shell() const { return app->findChild<AppShell*>(); }
    SectionNavigator* section() const { return qobject_cast<SectionNavigator*>(shell()->scaffold()->body()); }
    template <typename Screen> Screen* top() const { return qobject_cast<Screen*>(section()->topPage()); }
    SettingsEntryRow* entry(const char* name) const {
        return section()->findChild<SettingsEntryRow*>(QString::fromLatin1(name));
    }

    QWidget window;
    App* app;
};

} // namespace

class SettingsScreensTest final : public QObject {
    Q_OBJECT

private slots:
    void entriesOpenTheirScreens() {
        BackendFixture fixture;
        SignedIn signedIn(fixture, 800);
        navigation().selectDestination(4);
        QVERIFY(signedIn.top<SettingsScreen>());
        QCOMPARE(signedIn.entry("settingsSignOut")->accessibleName(), QStringLiteral("Cerrar sesión"));

        signedIn.entry("settingsLanguage")->click();
        auto* language = signedIn.top<LocaleSelectionScreen>();
        QVERIFY(language);
        QCOMPARE(language->findChild<AppTitleBar*>()->title(), QString());
        signedIn.section()->maybePop();

        signedIn.entry("settingsSelectWorkshop")->click();
        QVERIFY(signedIn.top<WorkshopSelectionScreen>());
        QTRY_COMPARE(signedIn.shell()->scaffold()->titleBar()->title(), QStringLiteral("Seleccionar taller"));
        QTRY_COMPARE(signedIn.top<WorkshopSelectionScreen>()->body(), FetchScreen::Body::content);
    }

    void choosingEnglishRetranslatesAtOnceAndIsStored() {
        BackendFixture fixture;
        SignedIn signedIn(fixture, 1280);
        navigation().selectDestination(4);
        signedIn.entry("settingsLanguage")->click();
        auto* language = signedIn.top<LocaleSelectionScreen>();
        QTRY_COMPARE(language->findChildren<ItemSelectorRow*>().size(), 2);

        ItemSelectorRow* english = nullptr;
        for (ItemSelectorRow* row : language->findChildren<ItemSelectorRow*>()) {
            QCOMPARE(row->isChecked(), row->text() == QStringLiteral("Español (España)"));
            if (row->text() == QStringLiteral("Inglés (Estados Unidos)"))
                english = row;
        }
        english->click();

        QTRY_COMPARE(fixture.store().value(QStringLiteral("app_locale")), QStringLiteral("en_US"));
        QCOMPARE(signedIn.top<LocaleSelectionScreen>(), language);
        QTRY_COMPARE(language->findChild<QLabel*>(QStringLiteral("itemSelectorTitle"))->text(),
                     QStringLiteral("Select language"));
        QStringList labels;
        for (NavItem* item : signedIn.shell()->scaffold()->sideNav()->items())
            labels.append(item->label());
        QCOMPARE(labels, (QStringList{QStringLiteral("Sell"), QStringLiteral("Inventory"), QStringLiteral("Clients"),
                                      QStringLiteral("Sales"), QStringLiteral("Settings")}));
        signedIn.section()->maybePop();
        QCOMPARE(signedIn.entry("settingsSignOut")->text(), QStringLiteral("Sign out"));
    }

    void signingOutForgetsTheWorkshopAndComesBackToSettings() {
        BackendFixture fixture;
        fixture.store().set(QStringLiteral("selected_inventory_id_w1"), QStringLiteral("i1"));
        fixture.store().set(QStringLiteral("selected_inventory_id_w2"), QStringLiteral("i2"));
        SignedIn signedIn(fixture, 800);
        fixture.backend().on("POST", "/auth/logout", FakeResponse::raw(204, QByteArray(), QByteArray()));
        navigation().selectDestination(4);
        signedIn.section()->push(AppRoutes::settingsLocale, std::make_shared<const BaseArgs>());
        signedIn.section()->popToFirst();

        signedIn.entry("settingsSignOut")->click();
        QTRY_COMPARE(signedIn.app->page(), App::Page::signIn);
        QCOMPARE(fixture.backend().requestsTo("POST", "/auth/logout").size(), 1);
        for (const char* key : {"selected_workshop_id", "selected_workshop_name", "selected_currency",
                                "selected_inventory_id_w1", "access_token"})
            QVERIFY2(!fixture.store().value(QString::fromLatin1(key)), key);
        QCOMPARE(fixture.store().value(QStringLiteral("selected_inventory_id_w2")), QStringLiteral("i2"));

        // Signing in again: the section chosen before, at its first screen, and no workshop until one is chosen.
        const QByteArray session = QStringLiteral(R"({"accessToken":"%1","refreshToken":"r2","expiresAt":"x",)"
                                                  R"("user":{"id":"u1","email":"ana@example.com"}})")
                                       .arg(TestJwt::expiringIn(3600))
                                       .toUtf8();
        fixture.backend().on("POST", "/auth/login", FakeResponse::json(200, session));
        QCoro::waitFor(
            AuthService::instance().signInWithEmail(QStringLiteral("ana@example.com"), QStringLiteral("pw")));
        QTRY_COMPARE(signedIn.app->page(), App::Page::shell);
        QCOMPARE(navigation().selectedIndex(), 4);
        QCOMPARE(signedIn.section()->depth(), 1);
        QVERIFY(signedIn.top<SettingsScreen>());
        QVERIFY(!StateRegistry::instance().get<AccountConfigState>().selectedWorkshopId());
        QTRY_COMPARE(signedIn.shell()->findChild<WorkshopPill*>()->text(), QStringLiteral("--"));
    }

    void aStoreThatCannotForgetStillSignsOut() {
        BackendFixture fixture;
        SignedIn signedIn(fixture, 800);
        fixture.backend().on("POST", "/auth/logout", FakeResponse::raw(204, QByteArray(), QByteArray()));
        fixture.store().fail(FakeSecureStore::Operation::remove, QStringLiteral("selected_workshop_id"));
        navigation().selectDestination(4);
        signedIn.entry("settingsSignOut")->click();
        QTRY_COMPARE(signedIn.app->page(), App::Page::signIn);
        QVERIFY(!StateRegistry::instance().get<AuthState>().user());
    }

    void signingOutOtherDevicesSaysWhatHappened_data() {
        QTest::addColumn<bool>("agreed");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        const QString failed = QStringLiteral(
            "No se ha podido cerrar la sesión en los demás dispositivos. Compruebe la conexión e inténtelo de nuevo.");
        QTest::newRow("two ended") << true << 200 << QByteArray(R"({"endedSessions":2})")
                                   << QStringLiteral("Se han cerrado 2 sesiones en otros dispositivos.");
        QTest::newRow("none to end") << true << 200 << QByteArray(R"({"endedSessions":0})")
                                     << QStringLiteral("No había ningún otro dispositivo con la sesión iniciada.");
        QTest::newRow("server fault") << true << 500 << QByteArray(R"({"message":"boom"})") << failed;
        QTest::newRow("unreadable answer") << true << 200 << QByteArray(R"({"endedSessions":-1})") << failed;
        QTest::newRow("this session gone") << true << 401 << QByteArray(R"({"message":"Unauthorized"})")
                                           << QStringLiteral("La sesión ha caducado. Vuelva a iniciar sesión.");
        QTest::newRow("declined") << false << 200 << QByteArray(R"({"endedSessions":2})") << QString();
    }

    void signingOutOtherDevicesSaysWhatHappened() {
        QFETCH(bool, agreed);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        BackendFixture fixture;
        SignedIn signedIn(fixture, 500);
        // The selling section's own loads may speak too: only this action's message is looked for.
        RecordingMessageAnchor messages;
        fixture.backend().on("POST", "/auth/logout-others", FakeResponse::json(status, body));
        fixture.backend().on("POST", "/auth/logout", FakeResponse::raw(204, QByteArray(), QByteArray()));
        QStringList asked;
        ConfirmationDialog::setResponder([&](const ConfirmationRequest& request) {
            asked.append(request.confirmLabel);
            return agreed ? ConfirmationAnswer::yes : ConfirmationAnswer::no;
        });
        const auto answerNothing = qScopeGuard([] { ConfirmationDialog::setResponder({}); });
        navigation().selectDestination(4);
        QCOMPARE(signedIn.entry("settingsSignOutOthers")->accessibleName(),
                 QStringLiteral("Cerrar sesión en los demás dispositivos"));

        signedIn.entry("settingsSignOutOthers")->click();
        QCOMPARE(asked, QStringList{QStringLiteral("Cerrar las demás sesiones")});
        if (!agreed) {
            QCoreApplication::processEvents();
            QVERIFY(fixture.backend().requestsTo("POST", "/auth/logout-others").isEmpty());
            return;
        }
        QTRY_VERIFY2(messages.texts().contains(message), qPrintable(messages.texts().join(QLatin1Char('|'))));
        QCOMPARE(fixture.backend().requestsTo("POST", "/auth/logout-others").size(), 1);
        // Only a session the backend no longer knows ends this one.
        QTRY_COMPARE(signedIn.app->page(), status == 401 ? App::Page::signIn : App::Page::shell);
    }

    void workshopPillOpensSelectionOnceFromAnySection() {
        BackendFixture fixture;
        SignedIn signedIn(fixture, 1280);
        navigation().selectDestination(2);
        auto* pill = signedIn.shell()->findChild<WorkshopPill*>();
        QCOMPARE(pill->accessibleName(), QStringLiteral("Taller: Taller Norte. Cambiar de taller"));
        pill->click();
        pill->click();
        QCOMPARE(navigation().selectedIndex(), 4);
        QTRY_VERIFY(signedIn.top<WorkshopSelectionScreen>());
        QCoreApplication::processEvents();
        QCOMPARE(signedIn.section()->depth(), 2);
        QVERIFY(qobject_cast<SettingsScreen*>(signedIn.section()->pageAt(0)));
        QCOMPARE(signedIn.top<WorkshopSelectionScreen>()->args().title, QStringLiteral("Seleccionar taller"));

        pill->click();
        QCoreApplication::processEvents();
        QCOMPARE(signedIn.section()->depth(), 2);
        QTRY_COMPARE(signedIn.top<WorkshopSelectionScreen>()->body(), FetchScreen::Body::content);
    }
};

QTEST_MAIN(SettingsScreensTest)
#include "test_settings_screens.moc"
