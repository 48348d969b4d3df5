// The signed-in application against a real tallyvane-server: sign in, create a workshop and select it, switch
// to English, sign out and in again.

#include "app/end_to_end_fixture.h"
#include "main/app.h"
#include "main/app_shell.h"
#include "navigation/app_navigation_scaffold.h"
#include "navigation/app_side_nav.h"
#include "navigation/section_navigator.h"
#include "state/account_config_state.h"
#include "state/navigation_state.h"
#include "state/state_registry.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/controls/app_text_field.h"
#include "ui/components/selectors/item_selector_row.h"
#include "ui/components/shell/app_title_bar.h"
#include "ui/components/shell/nav_item.h"
#include "ui/components/shell/workshop_pill.h"
#include "ui/forms/generic_form.h"
#include "ui/screens/settings/create_workshop_screen.h"
#include "ui/screens/settings/locale_selection_screen.h"
#include "ui/screens/settings/settings_entry_row.h"
#include "ui/screens/settings/settings_screen.h"
#include "ui/screens/settings/workshop_selection_screen.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

const QString kEmail = EndToEndFixture::defaultEmail;
const QString kPassword = EndToEndFixture::defaultPassword;

ItemSelectorRow* rowLabelled(QWidget* screen, const QString& label) {
    for (ItemSelectorRow* row : screen->findChildren<ItemSelectorRow*>())
        if (row->text() == label && row->isVisibleTo(screen))
            return row;
    return nullptr;
}

} // namespace

class TestShellEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(m_e2e.start(), qPrintable(m_e2e.failure())); }

    void workshopLanguageAndSigningOutAndIn() {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* app = new App;
        layout->addWidget(app);
        window.resize(1280, 800);
        window.show();
        QTRY_COMPARE(app->page(), App::Page::signIn);
        signIn(*app);

        // Settings, then workshop selection: a new user has none and creates the first one there.
        sideNav(*app)->items().at(4)->click();
        section(*app)->findChild<SettingsEntryRow*>(QStringLiteral("settingsSelectWorkshop"))->click();
        auto* selection = qobject_cast<WorkshopSelectionScreen*>(section(*app)->topPage());
        QVERIFY(selection);
        QTRY_VERIFY(selection->findChild<AppButton*>(QStringLiteral("createFirstWorkshop")));
        selection->findChild<AppButton*>(QStringLiteral("createFirstWorkshop"))->click();
        auto* creation = qobject_cast<CreateWorkshopScreen*>(section(*app)->topPage());
        QVERIFY(creation);
        creation->form()->controllers().value(QStringLiteral("name"))->setText(QStringLiteral("Taller Centro"));
        creation->form()->controllers().value(QStringLiteral("vat"))->setText(QStringLiteral("21"));
        creation->findChild<AppButton*>(QStringLiteral("genericFormSubmit"))->click();
        QTRY_COMPARE(section(*app)->topPage(), selection);
        QTRY_VERIFY(rowLabelled(selection, QStringLiteral("Taller Centro")));

        rowLabelled(selection, QStringLiteral("Taller Centro"))->click();
        QTRY_VERIFY(m_store.value(QStringLiteral("selected_workshop_id")));
        QCOMPARE(m_store.value(QStringLiteral("selected_workshop_name")), QStringLiteral("Taller Centro"));
        QTRY_COMPARE(app->findChild<WorkshopPill*>()->text(), QStringLiteral("Taller Centro"));

        // Back to the settings screen with the shell's back control, then English.
        app->findChild<AppNavigationScaffold*>()->titleBar()->findChild<QToolButton*>()->click();
        QVERIFY(qobject_cast<SettingsScreen*>(section(*app)->topPage()));
        section(*app)->findChild<SettingsEntryRow*>(QStringLiteral("settingsLanguage"))->click();
        auto* language = qobject_cast<LocaleSelectionScreen*>(section(*app)->topPage());
        QVERIFY(language);
        QTRY_VERIFY(rowLabelled(language, QStringLiteral("Inglés (Estados Unidos)")));
        rowLabelled(language, QStringLiteral("Inglés (Estados Unidos)"))->click();
        QTRY_COMPARE(sideNav(*app)->items().first()->label(), QStringLiteral("Sell"));
        QCOMPARE(m_store.value(QStringLiteral("app_locale")), QStringLiteral("en_US"));

        section(*app)->maybePop();
        section(*app)->findChild<SettingsEntryRow*>(QStringLiteral("settingsSignOut"))->click();
        QTRY_COMPARE(app->page(), App::Page::signIn);
        QVERIFY(!m_store.value(QStringLiteral("selected_workshop_id")));

        // In again: Settings as left, at its first screen, in English, and no workshop selected.
        signIn(*app);
        QCOMPARE(StateRegistry::instance().get<NavigationState>().selectedIndex(), 4);
        QCOMPARE(section(*app)->depth(), 1);
        QVERIFY(qobject_cast<SettingsScreen*>(section(*app)->topPage()));
        QVERIFY(!StateRegistry::instance().get<AccountConfigState>().selectedWorkshopId());
        QCOMPARE(app->findChild<WorkshopPill*>()->text(), QStringLiteral("--"));
        QCOMPARE(section(*app)->findChild<SettingsEntryRow*>(QStringLiteral("settingsSignOut"))->text(),
                 QStringLiteral("Sign out"));
    }

private:
    void signIn(App& app) {
        app.findChild<AppTextField*>(QStringLiteral("signInEmail"))->setText(kEmail);
        app.findChild<AppTextField*>(QStringLiteral("signInPassword"))->setText(kPassword);
        QTest::mouseClick(app.findChild<AppButton*>(QStringLiteral("signInButton")), Qt::LeftButton);
        QTRY_COMPARE(app.page(), App::Page::shell);
        QTRY_VERIFY(StateRegistry::instance().get<AccountConfigState>().isReady());
    }

    static AppSideNav* sideNav(App& app) { return app.findChild<AppNavigationScaffold*>()->sideNav(); }
    static SectionNavigator* section(App& app) {
        return qobject_cast<SectionNavigator*>(app.findChild<AppNavigationScaffold*>()->body());
    }

    EndToEndFixture m_e2e;
    FakeSecureStore& m_store = m_e2e.store();
};

QTEST_MAIN(TestShellEndToEnd)
#include "test_shell_e2e.moc"
