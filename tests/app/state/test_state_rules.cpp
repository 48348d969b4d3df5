// When the app-wide state objects notify and write: a change notifies once, a request that changes nothing
// neither notifies nor writes, and a published title bar configuration notifies every time it is set.

#include "app/backend_fixture.h"
#include "state/account_config_state.h"
#include "state/navigation_state.h"
#include "state/screen_state.h"
#include "state/state_registry.h"

#include <QSignalSpy>
#include <QtTest>

#include <qcorotask.h>

#include <functional>

namespace {

// One table row: a name printed when a check fails, the action, the expected number of changed
// signals from the object the action returns, and the expected store log.
struct Rule {
    const char* name;
    // Does the thing and returns the object whose notifications count.
    std::function<QObject*()> act;
    int notifications;
    QStringList writes;
};

// These helpers return the registry's object and create it on its first lookup.
NavigationState& navigation() {
    return StateRegistry::instance().get<NavigationState>();
}

ScreenState& screen() {
    return StateRegistry::instance().get<ScreenState>();
}

AccountConfigState& account() {
    return StateRegistry::instance().get<AccountConfigState>();
}

// Reused by the row that sets the same configuration twice, so both calls pass equal values.
const ScreenConfig kConfig{QStringLiteral("Ventas"), AppBarLeadingAction::back};

} // namespace

class StateRulesTest final : public QObject {
    Q_OBJECT

private slots:
    void notificationsAndWrites() {
        const QList<Rule> rules{
            {"selecting the selected section", [] { return &navigation(); }, 0, {}},
            {"selecting another section",
             [] {
                 navigation().selectDestination(3);
                 return &navigation();
             },
             1,
             {}},
            {"clearing an empty screen configuration",
             [] {
                 screen().clearConfig();
                 return &screen();
             },
             0,
             {}},
            {"setting the same configuration twice",
             [] {
                 // Setting an identical configuration still notifies on every call, unlike
                 // clearing a configuration that is already empty.
                 screen().setConfig(kConfig);
                 screen().setConfig(kConfig);
                 return &screen();
             },
             2,
             {}},
            {"selecting the selected workshop",
             [] {
                 // Workshop w1 is already selected from the store, so a different name and
                 // currency still change nothing: no notification and no write.
                 QCoro::waitFor(account().updateSelectedWorkshop(QStringLiteral("w1"), QStringLiteral("Otro"),
                                                                 QStringLiteral("GBP")));
                 return &account();
             },
             0,
             {}},
            {"selecting the selected inventory",
             [] {
                 QCoro::waitFor(account().updateSelectedInventoryId(QStringLiteral("w1"), QStringLiteral("i1")));
                 return &account();
             },
             0,
             {}},
            {"selecting another inventory",
             [] {
                 // Moving w1 from inventory i1 to i2 notifies once and writes only the
                 // per-workshop key selected_inventory_id_w1.
                 QCoro::waitFor(account().updateSelectedInventoryId(QStringLiteral("w1"), QStringLiteral("i2")));
                 return &account();
             },
             1,
             {QStringLiteral("write selected_inventory_id_w1")}},
        };
        for (const Rule& rule : rules) {
            // Each row gets its own fixture and the same stored selection, workshop w1 with
            // inventory i1.
            BackendFixture fixture;
            fixture.store().set(QStringLiteral("selected_workshop_id"), QStringLiteral("w1"));
            fixture.store().set(QStringLiteral("selected_inventory_id_w1"), QStringLiteral("i1"));
            // AccountConfigState becomes ready asynchronously, so the loop waits for it before
            // anything is counted.
            QTRY_VERIFY(account().isReady());
            // Creating navigation and screen here, before the spies, keeps creation out of the
            // counts; clearLog then removes setup reads so only the action's store traffic is
            // compared.
            navigation();
            screen();
            fixture.store().clearLog();

            QSignalSpy navigationSpy(&navigation(), &NavigationState::changed);
            QSignalSpy screenSpy(&screen(), &ScreenState::changed);
            QSignalSpy accountSpy(&account(), &AccountConfigState::changed);
            QObject* subject = rule.act();
            // Only the spy on the object the action returned is counted; the action's signals from
            // other objects are ignored.
            const int notified = subject == &navigation() ? navigationSpy.count()
                                 : subject == &screen()   ? screenSpy.count()
                                                          : accountSpy.count();
            QVERIFY2(notified == rule.notifications, rule.name);
            QVERIFY2(fixture.store().log() == rule.writes, rule.name);
        }
    }

    void sectionKeysFollowTheDestinations() {
        BackendFixture fixture;
        NavigationState& state = navigation();
        // Five destinations with the first selected; /settings maps to index 4 and an unknown
        // route to -1.
        QCOMPARE(state.destinations().size(), 5);
        QCOMPARE(state.selectedIndex(), 0);
        QCOMPARE(state.indexOfRoute(QStringLiteral("/settings")), 4);
        QCOMPARE(state.indexOfRoute(QStringLiteral("/nowhere")), -1);
        // Each section has its own NavigatorKey, and a key reports no navigator until one is
        // attached to it.
        QVERIFY(&state.navigatorKey(0) != &state.navigatorKey(4));
        QVERIFY(!state.navigatorKey(0).navigator());
    }
};

QTEST_GUILESS_MAIN(StateRulesTest)
#include "test_state_rules.moc"
