// The section navigators: route tables by name and argument kind, unknown names opening the section's first
// screen, push and pop with the route observer told, and waiting for a pushed page to close.

#include "app/backend_fixture.h"
#include "l10n/app_localizations_resolver.h"
#include "navigation/app_routes.h"
#include "navigation/leave_guard.h"
#include "navigation/route_aware.h"
#include "navigation/route_observer.h"
#include "navigation/section_navigator.h"
#include "state/navigator_key.h"
#include "ui/components/shell/app_title_bar.h"
#include "ui/screens/generic/fetch_screen.h"
#include "ui/screens/settings/create_workshop_screen.h"
#include "ui/screens/settings/settings_screen.h"

#include <QLabel>
#include <QPointer>
#include <QtTest>

#include <QFuture>
#include <QPromise>

#include <qcorofuture.h>
#include <qcorotask.h>

#include <memory>

namespace {

// Records what the observer tells about one page.
class Recorder final : public RouteAware {
public:
    explicit Recorder(RouteObserver& observer, const QWidget* page) : m_observer(observer) {
        observer.subscribe(this, page);
    }
    ~Recorder() { m_observer.unsubscribe(this); }
    void didPush() override { events.append(QStringLiteral("push")); }
    void didPop() override { events.append(QStringLiteral("pop")); }
    void didPushNext() override { events.append(QStringLiteral("pushNext")); }
    void didPopNext() override { events.append(QStringLiteral("popNext")); }
    QStringList events;

private:
    RouteObserver& m_observer;
};

// A page that answers whether it may be left from a list of answers, or, with a gate, once the gate opens.
class GuardedPage final : public QLabel, public LeaveGuard {
public:
    explicit GuardedPage(QString name) : QLabel(name) { setObjectName(name); }

    QList<bool> answers;
    std::shared_ptr<QPromise<void>> gate;
    int asked = 0;
    // The names of the pages asked, in order, across every guarded page.
    static inline QStringList askedPages;

    QCoro::Task<bool> mayLeave() override {
        ++asked;
        askedPages.append(objectName());
        if (gate)
            co_await gate->future();
        co_return answers.isEmpty() ? true : answers.takeFirst();
    }
};

QWidget* named(const QString& name) {
    auto* page = new QLabel(name);
    page->setObjectName(name);
    return page;
}

// A section of plain pages: "/" opens "root", "/a" and "/b" take BaseArgs, "/form" takes FormArgs of clients.
RouteTable plainRoutes() {
    RouteTable table([] { return named(QStringLiteral("root")); });
    table.add<BaseArgs>(QStringLiteral("/a"), [](auto) { return named(QStringLiteral("a")); });
    table.add<BaseArgs>(QStringLiteral("/b"), [](auto) { return named(QStringLiteral("b")); });
    table.add<FormArgs<Client>>(QStringLiteral("/form"), [](auto args) { return named(args->title); });
    return table;
}

std::shared_ptr<const BaseArgs> titled(const char* title) {
    return std::make_shared<const BaseArgs>(QString::fromUtf8(title));
}

QString topName(const SectionNavigator& navigator) {
    return navigator.topPage()->objectName();
}

// The class and title of the top page, when it is a fetch screen.
QString topScreen(const SectionNavigator& navigator) {
    auto* screen = qobject_cast<FetchScreen*>(navigator.topPage());
    return screen ? QString::fromLatin1(screen->metaObject()->className()) + QStringLiteral(": ") + screen->args().title
                  : QStringLiteral("<not a section screen>");
}

} // namespace

class SectionNavigatorTest final : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { AppLocalizationsResolver::setCurrentLocale(std::nullopt); }

    void routesResolveByExactNameAndArgumentKind() {
        NavigatorKey key;
        RouteObserver observer;
        SectionNavigator navigator(plainRoutes(), key, observer);
        QCOMPARE(topName(navigator), QStringLiteral("root"));
        QCOMPARE(key.navigator(), &navigator);

        QVERIFY(navigator.push(QStringLiteral("/a"), titled("A")));
        QCOMPARE(topName(navigator), QStringLiteral("a"));
        QCOMPARE(navigator.topRouteName(), QStringLiteral("/a"));

        // Case matters, and a name no row lists opens the section's root.
        navigator.push(QStringLiteral("/A"), titled("A"));
        QCOMPARE(topName(navigator), QStringLiteral("root"));
        QCOMPARE(navigator.depth(), 3);

        auto form = std::make_shared<FormArgs<Client>>(QStringLiteral("client form"));
        QVERIFY(navigator.push(QStringLiteral("/form"), form));
        QCOMPARE(topName(navigator), QStringLiteral("client form"));

        // Arguments of another kind, or none where they are required, are refused.
        QVERIFY(!navigator.push(QStringLiteral("/form"), titled("plain")));
        QVERIFY(!navigator.push(QStringLiteral("/a")));
        QVERIFY(!navigator.push(QStringLiteral("/a"), std::make_shared<FormArgs<Client>>(QStringLiteral("x"))));
        QCOMPARE(navigator.depth(), 4);
    }

    void popAndPopToFirstKeepTheFirstPage() {
        NavigatorKey key;
        RouteObserver observer;
        SectionNavigator navigator(plainRoutes(), key, observer);
        QVERIFY(!navigator.maybePop());
        navigator.push(QStringLiteral("/a"), titled("A"));
        navigator.push(QStringLiteral("/b"), titled("B"));
        QPointer<QWidget> b = navigator.topPage();
        QVERIFY(navigator.maybePop());
        QCOMPARE(topName(navigator), QStringLiteral("a"));
        QVERIFY(!b->parent());
        QTRY_VERIFY(!b);

        navigator.push(QStringLiteral("/b"), titled("B"));
        navigator.popToFirst();
        QCOMPARE(navigator.depth(), 1);
        QCOMPARE(topName(navigator), QStringLiteral("root"));

        navigator.push(QStringLiteral("/a"), titled("A"));
        navigator.pushAndRemoveAll(SectionNavigator::initialRoute);
        QCOMPARE(navigator.depth(), 1);
        QCOMPARE(topName(navigator), QStringLiteral("root"));
    }

    void backAndHomeAskThePagesTheyLeave() {
        NavigatorKey key;
        RouteObserver observer;
        RouteTable routes([] { return new GuardedPage(QStringLiteral("root")); });
        routes.add<BaseArgs>(QStringLiteral("/g"), [](auto args) { return new GuardedPage(args->title); });
        SectionNavigator navigator(routes, key, observer);
        GuardedPage::askedPages.clear();
        QVERIFY(!QCoro::waitFor(navigator.requestPop()));
        QVERIFY(GuardedPage::askedPages.isEmpty());

        auto* one = static_cast<GuardedPage*>(navigator.push(QStringLiteral("/g"), titled("one")));
        auto* two = static_cast<GuardedPage*>(navigator.push(QStringLiteral("/g"), titled("two")));
        two->answers = {false, true};
        QVERIFY(!QCoro::waitFor(navigator.requestPop()));
        QCOMPARE(navigator.topPage(), two);
        QVERIFY(QCoro::waitFor(navigator.requestPop()));
        QCOMPARE(navigator.topPage(), one);

        // Home asks from the top down and stops at the first page that stays; the first page is not asked.
        navigator.push(QStringLiteral("/g"), titled("three"));
        one->answers = {false};
        GuardedPage::askedPages.clear();
        QVERIFY(!QCoro::waitFor(navigator.requestPopToFirst()));
        QCOMPARE(navigator.depth(), 3);
        QCOMPARE(GuardedPage::askedPages, (QStringList{QStringLiteral("three"), QStringLiteral("one")}));
        GuardedPage::askedPages.clear();
        QVERIFY(QCoro::waitFor(navigator.requestPopToFirst()));
        QCOMPARE(navigator.depth(), 1);
        QCOMPARE(GuardedPage::askedPages, (QStringList{QStringLiteral("three"), QStringLiteral("one")}));

        // Another section: every page is asked, the first too.
        GuardedPage::askedPages.clear();
        QVERIFY(QCoro::waitFor(navigator.mayLeavePagesFrom(0)));
        QCOMPARE(GuardedPage::askedPages, QStringList{QStringLiteral("root")});
    }

    void backWaitsForTheAnswerAndPopsOnlyThePageThatAgreed() {
        NavigatorKey key;
        RouteObserver observer;
        RouteTable routes([] { return named(QStringLiteral("root")); });
        routes.add<BaseArgs>(QStringLiteral("/g"), [](auto args) { return new GuardedPage(args->title); });
        routes.add<BaseArgs>(QStringLiteral("/a"), [](auto) { return named(QStringLiteral("a")); });
        SectionNavigator navigator(routes, key, observer);
        auto* page = static_cast<GuardedPage*>(navigator.push(QStringLiteral("/g"), titled("asking")));
        page->gate = std::make_shared<QPromise<void>>();
        page->gate->start();
        QCoro::Task<bool> back = navigator.requestPop();
        QCoreApplication::processEvents();
        QVERIFY(!back.isReady());
        QCOMPARE(navigator.depth(), 2);
        // Something else is pushed while the page asks: the answer no longer pops anything.
        navigator.push(QStringLiteral("/a"), titled("A"));
        page->gate->finish();
        QVERIFY(!QCoro::waitFor(back));
        QCOMPARE(topName(navigator), QStringLiteral("a"));
    }

    void observerHearsPushesAndPops() {
        NavigatorKey key;
        RouteObserver observer;
        SectionNavigator navigator(plainRoutes(), key, observer);
        Recorder root(observer, navigator.topPage());
        QWidget* a = navigator.push(QStringLiteral("/a"), titled("A"));
        Recorder onA(observer, a);
        navigator.push(QStringLiteral("/b"), titled("B"));
        navigator.maybePop();
        navigator.maybePop();
        QCOMPARE(root.events, (QStringList{QStringLiteral("pushNext"), QStringLiteral("popNext")}));
        QCOMPARE(onA.events,
                 (QStringList{QStringLiteral("pushNext"), QStringLiteral("popNext"), QStringLiteral("pop")}));
    }

    void waitingForAPageEndsWhenItLeavesOrTheNavigatorGoes() {
        NavigatorKey key;
        RouteObserver observer;
        auto* navigator = new SectionNavigator(plainRoutes(), key, observer);
        int closed = 0;
        auto wait = [&closed](SectionNavigator* target, const char* route) -> QCoro::Task<> {
            co_await target->pushAndWait(QString::fromLatin1(route), titled("x"));
            ++closed;
        };
        wait(navigator, "/a");
        wait(navigator, "/b");
        QCoreApplication::processEvents();
        QCOMPARE(closed, 0);
        navigator->maybePop();
        QTRY_COMPARE(closed, 1);

        delete navigator;
        QCOMPARE(key.navigator(), nullptr);
        QTRY_COMPARE(closed, 2);
    }

    void labelsOfTheFiveSections() {
        const QStringList routes{QStringLiteral("/selling"), QStringLiteral("/inventory"), QStringLiteral("/clients"),
                                 QStringLiteral("/sales"), QStringLiteral("/settings")};
        QStringList spanish;
        QStringList english;
        for (const QString& route : routes) {
            spanish.append(
                AppRoutes::labelForRoute(AppLocalizationsResolver::localizationsFor(AppLocale::esES()), route));
            english.append(
                AppRoutes::labelForRoute(AppLocalizationsResolver::localizationsFor(AppLocale::enUS()), route));
        }
        QCOMPARE(spanish,
                 (QStringList{QStringLiteral("Vender"), QStringLiteral("Inventario"), QStringLiteral("Clientes"),
                              QStringLiteral("Ventas"), QStringLiteral("Ajustes")}));
        QCOMPARE(english, (QStringList{QStringLiteral("Sell"), QStringLiteral("Inventory"), QStringLiteral("Clients"),
                                       QStringLiteral("Sales"), QStringLiteral("Settings")}));
        QCOMPARE(AppRoutes::labelForRoute(AppLocalizationsResolver::current(), QStringLiteral("/selling/view")),
                 QStringLiteral("/selling/view"));
        QCOMPARE(AppRoutes::destinations().size(), 5);
    }

    void sectionsOpenOnTheirFirstScreen_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("spanish");
        QTest::addColumn<QString>("english");
        QTest::newRow("selling") << 0 << QStringLiteral("SellingScreen: Iniciar una venta")
                                 << QStringLiteral("SellingScreen: Start a Sale");
        QTest::newRow("inventory") << 1 << QStringLiteral("InventoryScreen: Inventario")
                                   << QStringLiteral("InventoryScreen: Inventory");
        QTest::newRow("clients") << 2 << QStringLiteral("ClientsScreen: Clientes")
                                 << QStringLiteral("ClientsScreen: Clients");
        QTest::newRow("sales") << 3 << QStringLiteral("SalesScreen: Ventas") << QStringLiteral("SalesScreen: Sales");
    }

    void sectionsOpenOnTheirFirstScreen() {
        QFETCH(int, index);
        QFETCH(QString, spanish);
        QFETCH(QString, english);
        BackendFixture fixture;
        NavigatorKey key;
        std::unique_ptr<SectionNavigator> navigator(AppRoutes::buildPage(index, key));
        QCOMPARE(topScreen(*navigator), spanish);

        // An unknown name opens the first screen again, titled in the language of that moment.
        AppLocalizationsResolver::setCurrentLocale(AppLocale::enUS());
        navigator->push(QStringLiteral("/nowhere"), titled("ignored"));
        QCOMPARE(navigator->depth(), 2);
        QCOMPARE(topScreen(*navigator), english);
    }

    void settingsRoutes() {
        BackendFixture fixture;
        NavigatorKey key;
        std::unique_ptr<SectionNavigator> navigator(AppRoutes::buildPage(4, key));
        QVERIFY(qobject_cast<SettingsScreen*>(navigator->topPage()));
        QCOMPARE(navigator->topRouteName(), SectionNavigator::initialRoute);

        // Creation may be opened without arguments: its bar then reads "Crear taller".
        QVERIFY(navigator->push(AppRoutes::settingsWorkshopCreate));
        auto* create = qobject_cast<CreateWorkshopScreen*>(navigator->topPage());
        QVERIFY(create);
        QCOMPARE(create->findChild<AppTitleBar*>()->title(), QStringLiteral("Crear taller"));
        QCOMPARE(navigator->topRouteName(), AppRoutes::settingsWorkshopCreate);

        navigator->push(QStringLiteral("/settings/unknown"), titled("x"));
        QVERIFY(qobject_cast<SettingsScreen*>(navigator->topPage()));
    }
};

QTEST_MAIN(SectionNavigatorTest)
#include "test_section_navigator.moc"
