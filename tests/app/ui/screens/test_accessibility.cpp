// Every screen as a screen reader and a keyboard meet it, at 500, 800 and 1280 wide: the accessibility walk finds
// no control without a name or whose default action does not press it; choosing a language or a workshop works
// through the entries' accessible action and through Enter and Space; pushing moves the focus into the new page,
// covered pages leave the Tab chain and popping brings the focus back; names follow the language.

#include "app/accessibility_walk.h"
#include "app/backend_fixture.h"
#include "app/signed_in_window.h"
#include "l10n/app_localizations_resolver.h"
#include "main/app.h"
#include "navigation/app_navigation_scaffold.h"
#include "navigation/app_routes.h"
#include "navigation/section_navigator.h"
#include "state/account_config_state.h"
#include "state/locale_state.h"
#include "state/navigation_state.h"
#include "state/state_registry.h"
#include "ui/components/controls/accessible_controls.h"
#include "ui/components/selectors/item_selector_row.h"
#include "ui/components/shell/app_title_bar.h"
#include "ui/components/shell/workshop_pill.h"
#include "ui/screens/auth/sign_in_screen.h"
#include "ui/screens/generic/fetch_screen.h"
#include "ui/screens/settings/settings_entry_row.h"
#include "ui/theme/app_theme.h"

#include <QApplication>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

const QByteArray kWorkshops = R"([{"id":"w1","name":"Taller Norte","currency":"EUR"},)"
                              R"({"id":"w2","name":"Taller Sur","currency":"USD"}])";

NavigationState& navigation() {
    return StateRegistry::instance().get<NavigationState>();
}

// The signed-in shell with the workshops listed (none when none is selected).
std::unique_ptr<SignedInWindow> signedIn(BackendFixture& fixture, int width, bool workshopSelected = true) {
    fixture.backend().on("GET", "/workshops", FakeResponse::json(200, workshopSelected ? kWorkshops : "[]"));
    return std::make_unique<SignedInWindow>(fixture, width, 0, workshopSelected);
}

ItemSelectorRow* row(const SignedInWindow& shell, const QString& label) {
    for (ItemSelectorRow* row : shell.section()->topPage()->findChildren<ItemSelectorRow*>())
        if (row->text() == label && row->isVisible())
            return row;
    return nullptr;
}

std::shared_ptr<const BaseArgs> titled(const char* title) {
    return std::make_shared<const BaseArgs>(QString::fromUtf8(title));
}

} // namespace

class AccessibilityTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { AppTheme::defaultTheme().apply(*qApp); }
    void cleanup() { AppLocalizationsResolver::setCurrentLocale(std::nullopt); }

    void everyScreenPassesTheWalk_data() { SignedInWindow::addWidthRows(); }
    void everyScreenPassesTheWalk() {
        QFETCH(int, width);
        {
            BackendFixture fixture;
            QWidget window;
            auto* layout = new QVBoxLayout(&window);
            auto* app = new App;
            layout->addWidget(app);
            window.resize(width, 800);
            window.show();
            QTRY_COMPARE(app->page(), App::Page::signIn);
            QVERIFY2(AccessibilityWalk::problems(&window).isEmpty(),
                     qPrintable(AccessibilityWalk::problems(&window).join(QStringLiteral("\n"))));
        }
        BackendFixture fixture;
        const auto shell = signedIn(fixture, width);
        for (int index = 0; index < 5; ++index) {
            navigation().selectDestination(index);
            shell->settledTop();
            QVERIFY2(AccessibilityWalk::problems(&shell->window()).isEmpty(),
                     qPrintable(QStringLiteral("section %1: ").arg(index) +
                                AccessibilityWalk::problems(&shell->window()).join(QStringLiteral("\n"))));
        }
        const QList<QPair<QString, const char*>> settingsPages{
            {AppRoutes::settingsWorkshopSelect, "Seleccionar taller"},
            {AppRoutes::settingsWorkshopCreate, "Crear taller"},
            {AppRoutes::settingsLocale, "Idioma"}};
        for (const auto& [route, title] : settingsPages) {
            shell->section()->push(route, titled(title));
            shell->settledTop();
            QVERIFY2(AccessibilityWalk::problems(&shell->window()).isEmpty(),
                     qPrintable(route + QStringLiteral(": ") +
                                AccessibilityWalk::problems(&shell->window()).join(QStringLiteral("\n"))));
            shell->section()->maybePop();
        }
    }

    void aLanguageIsChosenByTheAccessibleActionAndByTheKeyboard() {
        BackendFixture fixture;
        const auto shell = signedIn(fixture, 800);
        navigation().selectDestination(4);
        shell->settledTop();
        const auto open = [&shell] {
            shell->section()->push(AppRoutes::settingsLocale, titled("Idioma"));
            shell->settledTop();
        };
        LocaleState& locale = StateRegistry::instance().get<LocaleState>();

        open();
        ItemSelectorRow* english = row(*shell, QStringLiteral("Inglés (Estados Unidos)"));
        QVERIFY(english);
        QVERIFY(AccessibilityWalk::performDefaultAction(english));
        QTRY_COMPARE(locale.locale(), std::optional(AppLocale::enUS()));

        if (shell->section()->depth() == 1)
            open();
        ItemSelectorRow* spanish = nullptr;
        QTRY_VERIFY((spanish = row(*shell, QStringLiteral("Spanish (Spain)"))));
        spanish->setFocus();
        QTest::keyClick(spanish, Qt::Key_Return);
        QTRY_COMPARE(locale.locale(), std::optional(AppLocale::esES()));

        if (shell->section()->depth() == 1)
            open();
        QTRY_VERIFY((english = row(*shell, QStringLiteral("Inglés (Estados Unidos)"))));
        english->setFocus();
        QTest::keyClick(english, Qt::Key_Space);
        QTRY_COMPARE(locale.locale(), std::optional(AppLocale::enUS()));
    }

    void aWorkshopIsChosenByTheAccessibleAction() {
        BackendFixture fixture;
        fixture.backend().on("GET", "/workshops", FakeResponse::json(200, kWorkshops));
        const auto shell = signedIn(fixture, 1280);
        navigation().selectDestination(4);
        shell->settledTop();
        shell->section()->push(AppRoutes::settingsWorkshopSelect, titled("Seleccionar taller"));
        shell->settledTop();
        ItemSelectorRow* south = row(*shell, QStringLiteral("Taller Sur"));
        QVERIFY(south);
        QVERIFY(AccessibilityWalk::performDefaultAction(south));
        QTRY_COMPARE(StateRegistry::instance().get<AccountConfigState>().selectedWorkshopId(),
                     std::optional<QString>(QStringLiteral("w2")));
    }

    void focusGoesIntoAPushedPageAndComesBack() {
        BackendFixture fixture;
        const auto shell = signedIn(fixture, 800);
        navigation().selectDestination(4);
        QWidget* settings = shell->settledTop();
        auto* languageEntry = settings->findChild<SettingsEntryRow*>(QStringLiteral("settingsLanguage"));
        languageEntry->setFocus();
        QTRY_VERIFY(languageEntry->hasFocus());
        QTest::keyClick(languageEntry, Qt::Key_Return);
        QTRY_COMPARE(shell->section()->depth(), 2);
        QWidget* language = shell->settledTop();
        QTRY_VERIFY(language == QApplication::focusWidget() || language->isAncestorOf(QApplication::focusWidget()));

        // Tab goes round the window without ever reaching the covered settings screen.
        for (int step = 0; step < 40; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(!settings->isAncestorOf(QApplication::focusWidget()));
        }

        // Left from inside the page (its back arrow, say): the focus goes back to the entry that opened it.
        language->setFocus();
        shell->section()->maybePop();
        QTRY_VERIFY(languageEntry->hasFocus());
    }

    void namesFollowTheLanguage() {
        BackendFixture fixture;
        const auto shell = signedIn(fixture, 1280, false);
        navigation().selectDestination(4);
        shell->settledTop();
        auto* pill = shell->app()->findChild<WorkshopPill*>();
        QCOMPARE(AccessibilityWalk::nameOf(pill), QStringLiteral("Ningún taller seleccionado. Elegir un taller"));
        shell->section()->push(AppRoutes::settingsLocale, titled("Idioma"));
        shell->settledTop();
        // The back arrow the language page shows, its own or the shell's.
        QToolButton* back = nullptr;
        QTRY_VERIFY([&] {
            for (QToolButton* button : shell->app()->findChildren<QToolButton*>(QStringLiteral("appBarBack")))
                if (button->isVisible())
                    back = button;
            return back != nullptr;
        }());
        QCOMPARE(AccessibilityWalk::nameOf(back), QStringLiteral("Atrás"));

        QCoro::waitFor(StateRegistry::instance().get<LocaleState>().setLocale(AppLocale::enUS()));
        QTRY_COMPARE(AccessibilityWalk::nameOf(back), QStringLiteral("Back"));
        QCOMPARE(AccessibilityWalk::nameOf(pill), QStringLiteral("No workshop selected. Choose a workshop"));

        QCoro::waitFor(StateRegistry::instance().get<AccountConfigState>().updateSelectedWorkshop(
            QStringLiteral("w1"), QStringLiteral("Taller Norte"), QStringLiteral("EUR")));
        QCOMPARE(AccessibilityWalk::nameOf(pill), QStringLiteral("Workshop: Taller Norte. Change workshop"));
        QCoro::waitFor(StateRegistry::instance().get<LocaleState>().setLocale(AppLocale::esES()));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
