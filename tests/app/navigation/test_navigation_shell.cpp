// The signed-in shell: its layout at each width band, the title bar kept in step with the visible screen, the
// leading controls, section switching, and the account panel.

#include "app/backend_fixture.h"
#include "main/app_shell.h"
#include "navigation/app_bottom_nav.h"
#include "navigation/app_navigation_scaffold.h"
#include "navigation/app_side_nav.h"
#include "navigation/navigation_helper.h"
#include "navigation/route_observer.h"
#include "navigation/section_navigator.h"
#include "state/account_config_state.h"
#include "state/auth_state.h"
#include "state/navigation_state.h"
#include "state/screen_state.h"
#include "state/state_registry.h"
#include "ui/components/dialogs/confirmation_dialog.h"
#include "ui/components/shell/account_context_avatar.h"
#include "ui/components/shell/account_context_panel.h"
#include "ui/components/shell/app_title_bar.h"
#include "ui/components/shell/nav_item.h"
#include "ui/components/shell/workshop_pill.h"
#include "ui/screens/generic/fetch_screen.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Canned reply of the user lookup; its e-mail gives the address and the initials "AN" checked on
// the account panel.
const QByteArray kMe = R"({"user":{"id":"u1","email":"ana@example.com"}})";
// A single workshop whose name the account panel's pill is expected to show.
const QByteArray kWorkshops = R"([{"id":"w1","name":"Taller Norte","currency":"EUR"}])";
// Returned by the title helpers when no visible title bar exists, so a missing bar compares as a
// value of its own in the data rows.
const QString kNoBar = QStringLiteral("<no bar>");

// A screen with nothing to fetch whose content is a label of the title in its arguments, so each
// pushed page is told apart by that title.
class TitledScreen final : public FetchScreen {
public:
    using FetchScreen::FetchScreen;

protected:
    QCoro::Task<> fetchCallback() override { co_return; }
    QWidget* buildScreenContent() override { return new QLabel(args().title); }
};

// A screen holding work: it asks before it is left.
class AskingScreen final : public FetchScreen {
public:
    using FetchScreen::FetchScreen;

    // Asks through ConfirmationDialog and allows leaving only on yes; no and a dismissed dialog
    // both keep the page.
    QCoro::Task<bool> mayLeave() override {
        const ConfirmationAnswer answer =
            co_await ConfirmationDialog::ask(this, {QStringLiteral("¿Descartar?"), {}, {}, {}, true});
        co_return answer == ConfirmationAnswer::yes;
    }

protected:
    QCoro::Task<> fetchCallback() override { co_return; }
    QWidget* buildScreenContent() override { return new QLabel(args().title); }
};

// "/" opens "Raíz"; any listed name opens a screen titled by its arguments; "/asking" one that asks before leaving.
RouteTable screenRoutes() {
    // The table's default factory builds the root page, titled "Raíz", which is the depth-1 page
    // of a section built from this table.
    RouteTable table([] { return new TitledScreen(std::make_shared<const BaseArgs>(QStringLiteral("Raíz"))); });
    table.add<BaseArgs>(QStringLiteral("/screen"), [](auto args) { return new TitledScreen(args); });
    table.add<BaseArgs>(QStringLiteral("/asking"), [](auto args) { return new AskingScreen(args); });
    return table;
}

// The navigation state lives in the shared registry, so selections made through it drive the same
// shell the Shell fixture builds.
NavigationState& navigation() {
    return StateRegistry::instance().get<NavigationState>();
}

// Stubs the session, user and workshop calls, hosts an AppShell in a plain window of the given
// width and 700 high, and waits in the constructor until sign-in and the account configuration are
// done.
struct Shell {
    explicit Shell(BackendFixture& fixture, int width) {
        fixture.storeSession();
        fixture.backend().on("GET", "/auth/me", FakeResponse::json(200, kMe));
        fixture.backend().on("GET", "/workshops", FakeResponse::json(200, kWorkshops));
        auto* layout = new QVBoxLayout(&window);
        // With zero margins the shell spans the whole window, which the width arithmetic of the
        // band rows relies on.
        layout->setContentsMargins(0, 0, 0, 0);
        shell = new AppShell;
        layout->addWidget(shell);
        window.resize(width, 700);
        window.show();
        // Signed in and the workshop known: nothing is left in flight when the test ends.
        QTRY_VERIFY(!StateRegistry::instance().get<AuthState>().isLoading() &&
                    StateRegistry::instance().get<AccountConfigState>().isReady());
    }

    AppNavigationScaffold* scaffold() const { return shell->scaffold(); }
    // Puts a section of plain fetch screens in place of the selected section's own stack.
    SectionNavigator* useScreenSection() {
        auto* navigator = new SectionNavigator(screenRoutes(), navigation().navigatorKey(navigation().selectedIndex()),
                                               RouteObserver::app());
        // Setting it as the scaffold's body puts it where section() and the title helpers look.
        scaffold()->setBody(navigator);
        return navigator;
    }
    // qobject_cast gives null when the body is not a SectionNavigator, so screenTitle needs a
    // section to be in place.
    SectionNavigator* section() const { return qobject_cast<SectionNavigator*>(scaffold()->body()); }
    QString shellTitle() const {
        AppTitleBar* bar = scaffold()->titleBar();
        return bar->isVisible() ? bar->title() : kNoBar;
    }
    QString screenTitle() const {
        // The screen's own bar is looked up by object name under the top page; a bar that exists
        // but is hidden counts as no bar.
        auto* bar = section()->topPage()->findChild<AppTitleBar*>(QStringLiteral("screenTitleBar"));
        return bar && bar->isVisible() ? bar->title() : kNoBar;
    }
    void resize(int width) {
        window.resize(width, 700);
        // Processing events lets the layout react to the new width before the next check; slower
        // effects are awaited with QTRY in the tests.
        QCoreApplication::processEvents();
    }

    QWidget window;
    AppShell* shell;
};

std::shared_ptr<const BaseArgs> titled(const char* title) {
    return std::make_shared<const BaseArgs>(QString::fromUtf8(title));
}

} // namespace

// Registered so the confirmation answer can be a column of the data-driven test.
Q_DECLARE_METATYPE(ConfirmationAnswer)

class NavigationShellTest final : public QObject {
    Q_OBJECT

private slots:
    // Rows sit either side of each band edge: below 640 a bottom bar and the screen's own title
    // bar; from 640 an 84-pixel side rail without labels and the shell's bar; from 1024 a
    // 236-pixel rail with labels and the workshop pill.
    void widthBands_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("bottomBar");
        QTest::addColumn<int>("sideWidth");
        QTest::addColumn<bool>("labels");
        QTest::addColumn<int>("bodyWidth");
        QTest::addColumn<QString>("shellTitle");
        QTest::addColumn<QString>("screenTitle");

        // Title of the root screen of the section selected when the shell opens.
        const QString start = QStringLiteral("Iniciar una venta");
        QTest::newRow("639") << 639 << true << 0 << false << 639 << kNoBar << start;
        QTest::newRow("640") << 640 << false << 84 << false << 640 - 84 << start << kNoBar;
        QTest::newRow("1023") << 1023 << false << 84 << false << 1023 - 84 << start << kNoBar;
        QTest::newRow("1024") << 1024 << false << 236 << true << 1024 - 236 << start << kNoBar;
        QTest::newRow("1536") << 1536 << false << 236 << true << 1536 - 236 << start << kNoBar;
        // At 1536 the body takes all 1300 pixels the rail leaves, but at 1537 it is held to 1280.
        QTest::newRow("1537") << 1537 << false << 236 << true << 1280 << start << kNoBar;
    }

    void widthBands() {
        QFETCH(int, width);
        QFETCH(bool, bottomBar);
        QFETCH(int, sideWidth);
        QFETCH(bool, labels);
        QFETCH(int, bodyWidth);
        QFETCH(QString, shellTitle);
        QFETCH(QString, screenTitle);
        BackendFixture fixture;
        Shell shell(fixture, width);
        AppNavigationScaffold* scaffold = shell.scaffold();

        QCOMPARE(scaffold->bottomNav()->isVisible(), bottomBar);
        QCOMPARE(scaffold->sideNav()->isVisible(), sideWidth > 0);
        if (sideWidth > 0) {
            QCOMPARE(scaffold->sideNav()->width(), sideWidth);
            QCOMPARE(scaffold->sideNav()->items().first()->showsLabel(), labels);
            QCOMPARE(scaffold->sideNav()->findChild<WorkshopPill*>()->isVisible(), labels);
        }
        QTRY_COMPARE(shell.shellTitle(), shellTitle);
        QCOMPARE(shell.screenTitle(), screenTitle);
        // The screen state carries a configuration exactly when the shell shows a bar.
        QCOMPARE(StateRegistry::instance().get<ScreenState>().config().has_value(), shellTitle != kNoBar);

        QWidget* body = scaffold->bodyHost();
        QCOMPARE(body->width(), bodyWidth);
        // Whatever the side navigation leaves, the body sits in the middle of it.
        const int x = body->mapTo(&shell.window, QPoint(0, 0)).x();
        const int left = x - sideWidth;
        const int right = width - x - body->width();
        QVERIFY2(std::abs(left - right) <= 1, qPrintable(QStringLiteral("%1 vs %2").arg(left).arg(right)));
    }

    // Moving from narrow to wide and back keeps the same navigator, with the root plus "Detalle"
    // and the same top page object; only where the title is drawn changes.
    void crossingABandKeepsTheStack() {
        BackendFixture fixture;
        Shell shell(fixture, 500);
        SectionNavigator* section = shell.useScreenSection();
        section->push(QStringLiteral("/screen"), titled("Detalle"));
        QWidget* top = section->topPage();
        QTRY_COMPARE(shell.screenTitle(), QStringLiteral("Detalle"));

        shell.resize(1280);
        QTRY_COMPARE(shell.shellTitle(), QStringLiteral("Detalle"));
        QCOMPARE(shell.section(), section);
        QCOMPARE(section->depth(), 2);
        QCOMPARE(section->topPage(), top);
        QCOMPARE(shell.screenTitle(), kNoBar);

        shell.resize(600);
        // Back at a narrow width the shell's configuration is cleared and the title returns to the
        // screen's own bar.
        QTRY_VERIFY(!StateRegistry::instance().get<ScreenState>().config());
        QCOMPARE(shell.screenTitle(), QStringLiteral("Detalle"));
        QCOMPARE(shell.shellTitle(), kNoBar);
    }

    void titleFollowsPushAndPopWhenWide() {
        BackendFixture fixture;
        Shell shell(fixture, 800);
        SectionNavigator* section = shell.useScreenSection();
        QTRY_COMPARE(shell.shellTitle(), QStringLiteral("Raíz"));
        section->push(QStringLiteral("/screen"), titled("Detalle"));
        QTRY_COMPARE(shell.shellTitle(), QStringLiteral("Detalle"));
        QCOMPARE(shell.screenTitle(), kNoBar);
        // maybePop removes the top page here, and the shell title goes back to the root's.
        section->maybePop();
        QTRY_COMPARE(shell.shellTitle(), QStringLiteral("Raíz"));
    }

    void narrowScreensDrawTheirOwnBar() {
        BackendFixture fixture;
        Shell shell(fixture, 500);
        SectionNavigator* section = shell.useScreenSection();
        QTRY_COMPARE(shell.screenTitle(), QStringLiteral("Raíz"));
        section->push(QStringLiteral("/screen"), titled("Detalle"));
        QTRY_COMPARE(shell.screenTitle(), QStringLiteral("Detalle"));
        section->maybePop();
        QTRY_COMPARE(shell.screenTitle(), QStringLiteral("Raíz"));
        QCOMPARE(shell.shellTitle(), kNoBar);
        QVERIFY(!StateRegistry::instance().get<ScreenState>().config());
    }

    // On the root page the shell's back button leaves the depth at 1; after three pushes, going
    // home drops to the root at once rather than one page per step.
    void backOnTheFirstPageStaysAndHomeReturnsInOneStep() {
        BackendFixture fixture;
        Shell shell(fixture, 800);
        SectionNavigator* section = shell.useScreenSection();
        QTRY_COMPARE(shell.shellTitle(), QStringLiteral("Raíz"));
        auto* back = shell.scaffold()->titleBar()->findChild<QToolButton*>(QStringLiteral("appBarBack"));
        QVERIFY(back);
        // The back button is found by object name, and its accessible name "Atrás" is what
        // assistive tools announce.
        QCOMPARE(back->accessibleName(), QStringLiteral("Atrás"));
        back->click();
        QCOMPARE(section->depth(), 1);

        section->push(QStringLiteral("/screen"), titled("Uno"));
        section->push(QStringLiteral("/screen"), titled("Dos"));
        section->push(QStringLiteral("/screen"), titled("Tres"));
        NavigationHelper::goHome(shell.scaffold()->titleBar());
        QCOMPARE(section->depth(), 1);
        QTRY_COMPARE(shell.shellTitle(), QStringLiteral("Raíz"));
    }

    void switchingSectionsDropsTheStackLeft() {
        BackendFixture fixture;
        Shell shell(fixture, 1280);
        // Index 1 is the inventory section, as the object name check confirms; index 3 below is
        // sales.
        navigation().selectDestination(1);
        SectionNavigator* inventory = shell.section();
        QCOMPARE(inventory->objectName(), QStringLiteral("inventoryNavigator"));
        // Two pushes on top of the root give depth 3.
        inventory->push(QStringLiteral("/unknown"), titled("x"));
        inventory->push(QStringLiteral("/unknown"), titled("y"));
        QCOMPARE(inventory->depth(), 3);

        shell.scaffold()->sideNav()->items().at(3)->click();
        QCOMPARE(navigation().selectedIndex(), 3);
        QCOMPARE(shell.section()->objectName(), QStringLiteral("salesNavigator"));
        QTRY_COMPARE(shell.shellTitle(), QStringLiteral("Ventas"));

        // Choosing the shown section again neither pops nor reloads it.
        SectionNavigator* sales = shell.section();
        sales->push(QStringLiteral("/unknown"), titled("z"));
        shell.scaffold()->sideNav()->items().at(3)->click();
        QCOMPARE(shell.section(), sales);
        QCOMPARE(sales->depth(), 2);

        // Returning to inventory finds it at depth 1: the stack left there when switching away was
        // dropped.
        navigation().selectDestination(1);
        QCOMPARE(shell.section()->depth(), 1);
        QTRY_COMPARE(shell.shellTitle(), QStringLiteral("Inventario"));
    }

    // Each way out of a page that asks must consult it once; only yes lets the page go.
    void everyWayOutAsksAPageHoldingWork_data() {
        QTest::addColumn<ConfirmationAnswer>("answer");
        QTest::newRow("yes") << ConfirmationAnswer::yes;
        QTest::newRow("no") << ConfirmationAnswer::no;
        QTest::newRow("dismissed") << ConfirmationAnswer::dismissed;
    }
    void everyWayOutAsksAPageHoldingWork() {
        QFETCH(ConfirmationAnswer, answer);
        int asked = 0;
        // The responder answers in place of the dialog: it counts each question and returns the
        // row's answer.
        ConfirmationDialog::setResponder([&asked, answer](const ConfirmationRequest&) {
            ++asked;
            return answer;
        });
        const bool leaves = answer == ConfirmationAnswer::yes;
        BackendFixture fixture;
        Shell shell(fixture, 800);
        SectionNavigator* section = shell.useScreenSection();
        // Index of the section shown, used at the end to check whether the selection moved.
        const int shown = navigation().selectedIndex();

        // The shell's back.
        section->push(QStringLiteral("/asking"), titled("Lote"));
        QTRY_COMPARE(shell.shellTitle(), QStringLiteral("Lote"));
        shell.scaffold()->titleBar()->findChild<QToolButton*>(QStringLiteral("appBarBack"))->click();
        QTRY_COMPARE(asked, 1);
        // Yes pops the asking page back to the root, depth 1; otherwise the asking page stays at
        // depth 2.
        QCOMPARE(section->depth(), leaves ? 1 : 2);

        // Home.
        if (leaves)
            section->push(QStringLiteral("/asking"), titled("Lote"));
        section->push(QStringLiteral("/screen"), titled("Encima"));
        // The asking page lies under "Encima" yet is still asked; on yes everything above the root
        // goes (depth 1), and on any other answer nothing is popped, not even "Encima" (depth 3).
        NavigationHelper::goHome(shell.scaffold()->titleBar());
        QTRY_COMPARE(asked, 2);
        QCOMPARE(section->depth(), leaves ? 1 : 3);

        // The screen's own back, narrow.
        if (leaves)
            section->push(QStringLiteral("/asking"), titled("Lote"));
        else
            section->maybePop();
        // On yes the asking page was pushed once more, otherwise "Encima", which does not ask, was
        // popped; either way the asking page is on top at depth 2, and at 500 wide the screen
        // draws its own bar with its own back button.
        shell.resize(500);
        auto* ownBack = section->topPage()->findChild<QToolButton*>(QStringLiteral("appBarBack"));
        QTRY_VERIFY(ownBack && ownBack->isVisible());
        ownBack->click();
        QTRY_COMPARE(asked, 3);
        QCOMPARE(section->depth(), leaves ? 1 : 2);

        // Another section: it waits for the answer and stays put unless the answer is yes.
        if (leaves)
            section->push(QStringLiteral("/asking"), titled("Lote"));
        // There are five sections, so the index after the shown one wraps from 4 to 0.
        const int other = (shown + 1) % 5;
        shell.scaffold()->bottomNav()->items().at(other)->click();
        QTRY_COMPARE(asked, 4);
        QCOMPARE(navigation().selectedIndex(), leaves ? other : shown);
        // On no or dismissed the bottom bar keeps its selection on the shown section and the
        // section body is unchanged.
        QCOMPARE(shell.scaffold()->bottomNav()->items().at(shown)->isSelected(), !leaves);
        QCOMPARE(shell.scaffold()->bottomNav()->items().at(other)->isSelected(), leaves);
        if (!leaves)
            QCOMPARE(shell.section(), section);
        // Clearing the responder keeps it from answering in later tests.
        ConfirmationDialog::setResponder({});
    }

    // Section 4 shows no screen that publishes a configuration, so even at 1280 the shell draws no
    // bar.
    void aSectionWithoutPublishingScreenHasNoShellBar() {
        BackendFixture fixture;
        Shell shell(fixture, 1280);
        QTRY_COMPARE(shell.shellTitle(), QStringLiteral("Iniciar una venta"));
        navigation().selectDestination(4);
        QTRY_COMPARE(shell.shellTitle(), kNoBar);
        QVERIFY(!StateRegistry::instance().get<ScreenState>().config());
    }

    // Items give their accessible names in section order, and Return on a focused item selects it
    // and clears the previous selection.
    void navigationItemsWorkFromTheKeyboard() {
        BackendFixture fixture;
        Shell shell(fixture, 500);
        const QList<NavItem*>& items = shell.scaffold()->bottomNav()->items();
        QStringList names;
        for (NavItem* item : items)
            names.append(item->accessibleName());
        QCOMPARE(names, (QStringList{QStringLiteral("Vender"), QStringLiteral("Inventario"), QStringLiteral("Clientes"),
                                     QStringLiteral("Ventas"), QStringLiteral("Ajustes")}));
        QVERIFY(items.first()->isSelected());
        items.at(2)->setFocus();
        QTest::keyClick(items.at(2), Qt::Key_Return);
        QCOMPARE(navigation().selectedIndex(), 2);
        QVERIFY(items.at(2)->isSelected());
        QVERIFY(!items.first()->isSelected());
    }

    // Initials are the first two characters before the @, upper-cased and trimmed of spaces; one
    // character gives one letter, nothing before the @ gives "--", and text without an @ is taken
    // whole.
    void initialsOfTheSignedInUser_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("initials");
        QTest::newRow("three letters") << QStringLiteral("ana@example.com") << QStringLiteral("AN");
        QTest::newRow("one letter") << QStringLiteral("b@example.com") << QStringLiteral("B");
        QTest::newRow("starts with @") << QStringLiteral("@example.com") << QStringLiteral("--");
        QTest::newRow("spaces trimmed") << QStringLiteral(" jo @example.com") << QStringLiteral("JO");
        QTest::newRow("no e-mail") << QStringLiteral("--") << QStringLiteral("--");
        QTest::newRow("no @") << QStringLiteral("carla") << QStringLiteral("CA");
    }

    void initialsOfTheSignedInUser() {
        QFETCH(QString, email);
        QFETCH(QString, initials);
        QCOMPARE(AccountContextPanel::resolveInitials(email), initials);
    }

    // At 1280 the panel is expanded and shows the pill, the address and the initials; at 800 it
    // collapses to the compact avatar and hides the pill.
    void accountPanelShowsWorkshopAndUser() {
        BackendFixture fixture;
        Shell shell(fixture, 1280);
        auto* panel = shell.scaffold()->sideNav()->findChild<AccountContextPanel*>();
        QTRY_COMPARE(panel->findChild<WorkshopPill*>()->text(), QStringLiteral("Taller Norte"));
        QTRY_COMPARE(panel->findChild<QLabel*>(QStringLiteral("accountEmail"))->text(),
                     QStringLiteral("ana@example.com"));
        QCOMPARE(panel->findChild<AccountContextAvatar*>(QStringLiteral("accountContextAvatar"))->initials(),
                 QStringLiteral("AN"));

        shell.resize(800);
        QVERIFY(!panel->isExpanded());
        QVERIFY(panel->findChild<AccountContextAvatar*>(QStringLiteral("compactAccountContextAvatar"))->isVisible());
        QVERIFY(!panel->findChild<WorkshopPill*>()->isVisible());
    }

    // With no stored session and an empty workshop list, the panel on its own, outside any shell,
    // shows dashes for the workshop, the address and the initials once the account configuration
    // is ready.
    void withoutUserOrWorkshopThePanelShowsDashes() {
        BackendFixture fixture;
        fixture.backend().on("GET", "/workshops", FakeResponse::json(200, "[]"));
        AccountContextPanel panel;
        QTRY_VERIFY(StateRegistry::instance().get<AccountConfigState>().isReady());
        QCOMPARE(panel.findChild<WorkshopPill*>()->text(), QStringLiteral("--"));
        QCOMPARE(panel.findChild<QLabel*>(QStringLiteral("accountEmail"))->text(), QStringLiteral("--"));
        QCOMPARE(panel.findChild<AccountContextAvatar*>(QStringLiteral("accountContextAvatar"))->initials(),
                 QStringLiteral("--"));
    }
};

// QTEST_MAIN gives the widget tests an application object, which the model tests, run with
// QTEST_APPLESS_MAIN, do without.
QTEST_MAIN(NavigationShellTest)
#include "test_navigation_shell.moc"
