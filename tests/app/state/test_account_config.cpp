// The selected workshop and inventory: what the store keeps under which keys, the first load with its fallback
// to the user's first workshop, and that every change is stored before anybody hears of it.

#include "app/backend_fixture.h"
#include "app/store_failure.h"
#include "session/account_config_manager.h"
#include "state/account_config_state.h"
#include "state/state_registry.h"

#include <QSignalSpy>
#include <QtTest>

#include <qcorotask.h>

namespace {

// Tests AccountConfigManager and AccountConfigState. The manager stores the selected workshop as
// selected_workshop_id, selected_workshop_name and selected_currency, and the inventory as
// selected_inventory_id_ followed by the workshop id. StateRegistry creates the state on first get
// and starts its load. A stored workshop is used as is; otherwise, with a session, the first entry
// from GET /workshops is chosen in memory without being stored. An update writes its keys before
// changed is emitted, and a failing write stops the update with nothing emitted. kTwoWorkshops is
// that backend list, whose first entry w1 is the fallback.
const QByteArray kTwoWorkshops =
    R"([{"id":"w1","name":"Taller Norte","currency":"EUR"},{"id":"w2","name":"Taller Sur","currency":"USD"}])";

// Sets the three workshop keys directly in the fake, as a previous run would have left them.
void storeWorkshop(FakeSecureStore& store, const QString& id, const QString& name, const QString& currency) {
    store.set(QStringLiteral("selected_workshop_id"), id);
    store.set(QStringLiteral("selected_workshop_name"), name);
    store.set(QStringLiteral("selected_currency"), currency);
}

AccountConfigState& loadedState() {
    AccountConfigState& state = StateRegistry::instance().get<AccountConfigState>();
    // QTRY_VERIFY returns from the enclosing function on failure, which a function returning a
    // reference cannot do, hence the void lambda.
    [&state] { QTRY_VERIFY(state.isReady()); }();
    return state;
}

} // namespace

class AccountConfigTest final : public QObject {
    Q_OBJECT

private slots:
    void managerKeepsWorkshopAndPerWorkshopInventory() {
        BackendFixture fixture;
        const StoredWorkshop empty = QCoro::waitFor(AccountConfigManager::getSelectedWorkshop());
        // An empty store yields a default StoredWorkshop rather than an error.
        QCOMPARE(empty, StoredWorkshop{});

        QCoro::waitFor(AccountConfigManager::storeSelectedWorkshop(QStringLiteral("w1"), QStringLiteral("Norte"),
                                                                   QStringLiteral("EUR")));
        QCoro::waitFor(AccountConfigManager::storeSelectedInventoryId(QStringLiteral("w1"), QStringLiteral("i9")));
        QCOMPARE(fixture.store().value(QStringLiteral("selected_inventory_id_w1")), QStringLiteral("i9"));
        // The inventory is kept per workshop, so w2 has none even though w1 has one.
        QCOMPARE(QCoro::waitFor(AccountConfigManager::getSelectedInventoryId(QStringLiteral("w2"))), std::nullopt);
        QCOMPARE(QCoro::waitFor(AccountConfigManager::getSelectedWorkshop()),
                 (StoredWorkshop{QStringLiteral("w1"), QStringLiteral("Norte"), QStringLiteral("EUR")}));

        QCoro::waitFor(AccountConfigManager::clearSelectedWorkshop());
        // Clearing removes the three workshop keys in this order, as the last three log entries.
        // The per-workshop inventory under w1 survives.
        QCOMPARE(
            fixture.store().log().mid(fixture.store().log().size() - 3),
            (QStringList{QStringLiteral("remove selected_workshop_id"), QStringLiteral("remove selected_workshop_name"),
                         QStringLiteral("remove selected_currency")}));
        QCOMPARE(fixture.store().value(QStringLiteral("selected_inventory_id_w1")), QStringLiteral("i9"));
    }

    void managerStopsAtTheFailingWrite() {
        BackendFixture fixture;
        // Writes go id, name, currency. Failing the name leaves the id written and the currency
        // never attempted; nothing is rolled back.
        fixture.store().fail(FakeSecureStore::Operation::write, QStringLiteral("selected_workshop_name"));
        QVERIFY(QCoro::waitFor(failsWithStoreError(AccountConfigManager::storeSelectedWorkshop(
            QStringLiteral("w1"), QStringLiteral("Norte"), QStringLiteral("EUR")))));
        QCOMPARE(fixture.store().value(QStringLiteral("selected_workshop_id")), QStringLiteral("w1"));
        QVERIFY(!fixture.store().value(QStringLiteral("selected_currency")));
    }

    void firstWorkshopIsChosenInMemoryOnlyAndAgainAfterARestart() {
        BackendFixture fixture;
        fixture.storeSession();
        fixture.backend().on("GET", "/workshops", FakeResponse::json(200, kTwoWorkshops));
        fixture.store().set(QStringLiteral("selected_inventory_id_w1"), QStringLiteral("i1"));
        // Resetting the registry on each pass acts as a restart. Because the fallback choice is
        // never stored, both passes fetch the list again and each load emits changed once.
        for (int run = 0; run < 2; ++run) {
            StateRegistry::instance().reset();
            AccountConfigState& state = StateRegistry::instance().get<AccountConfigState>();
            QSignalSpy changed(&state, &AccountConfigState::changed);
            QTRY_VERIFY(state.isReady());
            QCOMPARE(changed.count(), 1);
            QCOMPARE(state.selectedWorkshopId(), QStringLiteral("w1"));
            QCOMPARE(state.selectedWorkshopName(), QStringLiteral("Taller Norte"));
            QCOMPARE(state.selectedCurrency(), QStringLiteral("EUR"));
            // The inventory stored for w1 is picked up even though w1 itself was chosen from the
            // backend.
            QCOMPARE(state.selectedInventoryId(), QStringLiteral("i1"));
            QVERIFY(!fixture.store().value(QStringLiteral("selected_workshop_id")));
        }
        QCOMPARE(fixture.backend().requestsTo("GET", "/workshops").size(), 2);
    }

    void storedWorkshopIsUsedWithoutAskingTheBackend() {
        BackendFixture fixture;
        storeWorkshop(fixture.store(), QStringLiteral("w2"), QStringLiteral("Taller Sur"), QStringLiteral("USD"));
        AccountConfigState& state = loadedState();
        QCOMPARE(state.selectedWorkshopId(), QStringLiteral("w2"));
        QCOMPARE(state.selectedCurrency(), QStringLiteral("USD"));
        QVERIFY(!state.selectedInventoryId());
        // No session is stored here either, and the stored workshop alone is enough to avoid any
        // request.
        QVERIFY(fixture.backend().requests().isEmpty());
    }

    void aFailedLoadStillCompletesReady() {
        BackendFixture fixture;
        fixture.store().fail(FakeSecureStore::Operation::read, QStringLiteral("selected_workshop_name"));
        storeWorkshop(fixture.store(), QStringLiteral("w2"), QStringLiteral("Taller Sur"), QStringLiteral("USD"));
        // The asynchronous store makes the load's reads finish through the event loop, after the
        // spy below is attached.
        fixture.store().setAsynchronous(true);
        AccountConfigState& state = StateRegistry::instance().get<AccountConfigState>();
        QSignalSpy changed(&state, &AccountConfigState::changed);
        QTRY_VERIFY(state.isReady());
        QCOMPARE(changed.count(), 1);
        // One failed read discards the whole loaded selection, yet the load still ends ready with
        // a single changed and shows no message to the user.
        QVERIFY(!state.selectedWorkshopId());
        QVERIFY(fixture.messages().messages().isEmpty());
    }

    void withoutAnyWorkshopNothingIsSelected() {
        BackendFixture fixture;
        fixture.storeSession();
        // An empty workshop list leaves nothing to fall back to.
        fixture.backend().on("GET", "/workshops", FakeResponse::json(200, "[]"));
        AccountConfigState& state = loadedState();
        QVERIFY(!state.selectedWorkshopId());
        QVERIFY(!state.selectedWorkshopName());
        QVERIFY(!state.selectedInventoryId());
    }

    void aChangeIsStoredBeforeItIsPublished() {
        BackendFixture fixture;
        storeWorkshop(fixture.store(), QStringLiteral("w1"), QStringLiteral("Norte"), QStringLiteral("EUR"));
        AccountConfigState& state = loadedState();
        // Switched on after the load so the update's writes complete only through the event loop,
        // which the handler then observes.
        fixture.store().setAsynchronous(true);
        QStringList seenAtNotification;
        connect(&state, &AccountConfigState::changed, this, [&] {
            seenAtNotification = {fixture.store().value(QStringLiteral("selected_workshop_id")).value_or(QString()),
                                  fixture.store().value(QStringLiteral("selected_currency")).value_or(QString())};
        });
        QCoro::waitFor(
            state.updateSelectedWorkshop(QStringLiteral("w2"), QStringLiteral("Sur"), QStringLiteral("USD")));
        // At the moment changed fires, the new id and currency are already in the store.
        QCOMPARE(seenAtNotification, (QStringList{QStringLiteral("w2"), QStringLiteral("USD")}));
        QCOMPARE(state.selectedWorkshopName(), QStringLiteral("Sur"));
    }

    void aFailedWriteLeavesTheSelection() {
        BackendFixture fixture;
        storeWorkshop(fixture.store(), QStringLiteral("w1"), QStringLiteral("Norte"), QStringLiteral("EUR"));
        AccountConfigState& state = loadedState();
        // The currency is the last of the three writes, so the id and name may already be written
        // when the update fails.
        fixture.store().fail(FakeSecureStore::Operation::write, QStringLiteral("selected_currency"));
        QSignalSpy changed(&state, &AccountConfigState::changed);
        QVERIFY(QCoro::waitFor(failsWithStoreError(
            state.updateSelectedWorkshop(QStringLiteral("w2"), QStringLiteral("Sur"), QStringLiteral("USD")))));
        QCOMPARE(changed.count(), 0);
        // The in-memory selection stays on w1 and no changed is emitted.
        QCOMPARE(state.selectedWorkshopId(), QStringLiteral("w1"));
    }

    void clearingForgetsOnlyTheSelectedWorkshopsInventory() {
        BackendFixture fixture;
        storeWorkshop(fixture.store(), QStringLiteral("w1"), QStringLiteral("Norte"), QStringLiteral("EUR"));
        fixture.store().set(QStringLiteral("selected_inventory_id_w1"), QStringLiteral("i1"));
        fixture.store().set(QStringLiteral("selected_inventory_id_w2"), QStringLiteral("i2"));
        AccountConfigState& state = loadedState();
        QCOMPARE(state.selectedInventoryId(), QStringLiteral("i1"));
        QSignalSpy changed(&state, &AccountConfigState::changed);

        QCoro::waitFor(state.clearAccountConfig());

        QCOMPARE(changed.count(), 1);
        QVERIFY(!state.selectedWorkshopId() && !state.selectedWorkshopName() && !state.selectedCurrency() &&
                !state.selectedInventoryId());
        // Clearing also removes the inventory of the selected w1 but keeps w2's, which is left as
        // the only entry.
        QCOMPARE(fixture.store().entries().keys(), QStringList{QStringLiteral("selected_inventory_id_w2")});
    }
};

QTEST_GUILESS_MAIN(AccountConfigTest)
#include "test_account_config.moc"
