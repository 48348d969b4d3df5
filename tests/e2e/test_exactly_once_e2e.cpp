// Sales through the till's journal against a real tallyvane-server behind a proxy that can lose every answer or be
// unreachable: whatever the network does, and whatever the cashier presses afterwards, each sale the cashier made is
// recorded once, and the till keeps selling from its kept catalogue, also to clients entered meanwhile, while the
// server can not be reached.

#include "app/dropping_proxy.h"
#include "app/end_to_end_fixture.h"
#include "models/dto/sale_content.h"
#include "navigation/app_routes.h"
#include "navigation/section_navigator.h"
#include "services/api/client_service.h"
#include "services/api/inventory_service.h"
#include "services/api/sale_service.h"
#include "services/api/workshop_service.h"
#include "services/clients/backend_settings.h"
#include "services/journal/operation_journal.h"
#include "services/journal/till_database.h"
#include "state/account_config_state.h"
#include "state/navigation_state.h"
#include "state/state_registry.h"
#include "ui/screens/selling/payment_method_section.h"
#include "ui/screens/selling/payment_screen.h"
#include "ui/screens/selling/sale_success_screen.h"
#include "ui/screens/selling/select_client_screen.h"
#include "ui/screens/selling/selling_inventory_screen.h"
#include "ui/screens/selling/selling_screen.h"

#include <QAbstractButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QtTest>

#include <qcorotask.h>

#include <memory>

namespace {

template <typename T> T run(QCoro::Task<T>&& task) {
    return QCoro::waitFor(std::move(task));
}

OperationJournal& journal() {
    return StateRegistry::instance().get<OperationJournal>();
}

} // namespace

class ExactlyOnceEndToEnd final : public QObject {
    Q_OBJECT

private slots:
    // Setup runs in a fixed order: the server starts, the proxy is put in front of it, and the
    // client is pointed at the proxy so that every later request can be lost or refused. Only then
    // does the sign-in happen, followed by stock created through the API and a catalogue load that
    // the offline tests rely on.
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY2(m_e2e.start(), qPrintable(m_e2e.failure()));
        m_proxy = std::make_unique<DroppingProxy>(m_e2e.server().baseUrl());
        // The check passes only when setBaseUrl returns a falsy value for the proxy's URL.
        QVERIFY(!BackendSettings::setBaseUrl(m_proxy->baseUrl()));
        QVERIFY2(m_e2e.signInWithWorkshop(QStringLiteral("Taller Este")), qPrintable(m_e2e.failure()));
        // Short retry delays keep the journal's own resends well inside the tests' 10-second
        // waits.
        journal().setRetryDelays(std::chrono::milliseconds(20), std::chrono::milliseconds(200));
        const auto inventory =
            run(InventoryService::instance().createInventory(m_e2e.workshop()->id, QStringLiteral("Almacén")));
        QVERIFY(inventory);
        m_inventoryId = inventory->id;
        // The starting stock is 10 nuts and 4 keys; every later stock check is written as a shift
        // from a snapshot rather than as fixed numbers.
        const QList<InventoryItem> items{
            {{}, m_inventoryId, "8410001", "Tuerca M8", 10, JsonNumber::integral(1), JsonNumber::fractional(0.5)},
            {{}, m_inventoryId, "8410002", "Llave fija", 4, JsonNumber::integral(3), JsonNumber::integral(7)}};
        QVERIFY(run(InventoryService::instance().createItems(m_inventoryId, items)).stored());
        // The till keeps the catalogue it loads.
        QVERIFY(run(WorkshopService::instance().refreshCatalogue(m_e2e.workshop()->id)));
    }

    // Runs after each test: the network is made whole and the window is dropped. The test then
    // waits until the journal holds nothing waiting, so no leftover write from one test lands in
    // the next test's counts.
    void cleanup() {
        m_proxy->setUnreachable(false);
        m_proxy->setLosingAnswers(false);
        m_window.reset();
        QTRY_COMPARE_WITH_TIMEOUT(journal().waitingCount(), 0, 10000);
    }

    // The tests run in declaration order on one server, so sales accumulate: 1 here, 4 after the
    // offline test, 5 after the restart test.
    void aPaymentWhoseAnswersAreLostMakesOneSaleWhateverIsPressedNext() {
        const QString before = stock();
        openSelling();
        auto* items = pushItems();
        items->onItemSelected(stored("8410001"));
        items->onItemSelected(stored("8410002"));
        QAbstractButton* confirm = proceedToConfirm();
        QVERIFY(confirm);
        // Answers start being lost only now, so the catalogue and payment screen loaded normally
        // and only the sale itself goes unanswered.
        m_proxy->setLosingAnswers(true);
        confirm->click();
        // The server has the sale, the till never heard: the sale is kept on the till, and the cart is gone.
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<SaleSuccessScreen*>(m_navigator->topPage()), 10000);
        auto* success = qobject_cast<SaleSuccessScreen*>(m_navigator->topPage());
        // No answer came back, so the success screen must report the sale as kept on the till
        // rather than stored.
        QVERIFY(!success->isStored());
        // The shortcut presses here and after the pop stand for a cashier trying again; none of
        // them may produce a second sale.
        QTest::keyClick(m_window.get(), Qt::Key_F8);
        QVERIFY(run(m_navigator->requestPop()));
        QVERIFY(qobject_cast<SellingScreen*>(m_navigator->topPage()));
        // Depth 1 means only the selling screen remains, so the cart flow has really been left.
        QCOMPARE(m_navigator->depth(), 1);
        QTest::keyClick(m_window.get(), Qt::Key_F4);
        QTest::keyClick(m_window.get(), Qt::Key_F8);

        m_proxy->setLosingAnswers(false);
        QTRY_COMPARE_WITH_TIMEOUT(journal().waitingCount(), 0, 10000);
        // Exactly one sale, and each item down by one, even though the server applied the request
        // and the till never saw the answer.
        QCOMPARE(salesCount(), 1);
        QCOMPARE(stock(), shifted(before, {{"8410001", -1}, {"8410002", -1}}));
    }

    // The scan is answered from the catalogue that initTestCase loaded, with no server reachable.
    void salesMadeWithTheServerUnreachableAreSentOnceEachWhenItIsBack() {
        const QString before = stock();
        m_proxy->setUnreachable(true);
        // A scan resolves from the kept catalogue.
        const ItemLookup found =
            run(WorkshopService::instance().getItemByUPCInWorkshop(m_e2e.workshop()->id, "8410001"));
        QVERIFY(found.isFound());
        const InventoryItem nut = *found.item;
        QCOMPARE(nut.name, QStringLiteral("Tuerca M8"));
        // Three sales, the last one selling more than the server has: paid, so recorded all the same.
        const std::int64_t left = nut.quantity;
        // Selling 2, 2 and then everything the kept catalogue shows makes left + 4 items in all,
        // more than the catalogue says is there, so the server's count must go below zero.
        const QList<std::int64_t> quantities{2, 2, left};
        QStringList ids;
        for (const std::int64_t quantity : quantities) {
            const auto id = SaleService::instance().recordSale(cashSale({{nut, quantity}}), QStringLiteral("venta"));
            QVERIFY(id);
            ids.append(*id);
            // The cashier was told it is kept on this till.
            journal().markOffline(*id);
        }
        // Waits until the proxy has actually turned away an attempt, so the three pending entries
        // are the result of refusals and not of sends never tried.
        QTRY_VERIFY(m_proxy->refused() > 0);
        QCOMPARE(journal().pendingCount(QStringLiteral("sale")), 3);

        m_proxy->setUnreachable(false);
        // Asks for an immediate resend instead of waiting out the retry delay. The wait below
        // covers all three entries, not just this one.
        journal().retryNow(ids.last());
        QTRY_COMPARE_WITH_TIMEOUT(journal().waitingCount(), 0, 10000);
        // 1 sale from the previous test plus these 3.
        QCOMPARE(salesCount(), 4);
        QCOMPARE(stock(), shifted(before, {{"8410001", -(left + 4)}}));
        // Stock below zero waits for a count, and the sale that took it there says so.
        QVERIFY(stored("8410001").stockReview);
        // resultId is the server's id for the sale, held on the journal entry once it has been
        // stored.
        const auto last = run(SaleService::instance().getSaleDetails(*journal().entry(ids.last())->resultId()));
        QVERIFY(last && last->sale.needsReview);
        const auto first = run(SaleService::instance().getSaleDetails(*journal().entry(ids.first())->resultId()));
        QVERIFY(first && !first->sale.needsReview);
    }

    void aSaleSentWhenTheTillWentDownIsSentOnceAfterItStartsAgain() {
        const QString before = stock();
        const InventoryItem key = stored("8410002");
        m_proxy->setLosingAnswers(true);
        const auto id = SaleService::instance().recordSale(cashSale({{key, 1}}), QStringLiteral("venta"));
        QVERIFY(id);
        // Waits until at least one attempt was made and no send is in flight, so closing the
        // journal does not cut off a request halfway.
        QTRY_VERIFY(journal().entry(*id)->attempts > 0 && !journal().isSending());
        QCOMPARE(journal().entry(*id)->state, JournalState::pending);
        // The till goes down with the entry written and its answer never heard; it starts again later.
        const QString path = journal().database()->path();
        journal().close();
        m_proxy->setLosingAnswers(false);
        // Only the reopened journal resends the entry; the state and the count of 5 show it
        // reached the server once.
        QVERIFY(journal().open(path));
        QTRY_COMPARE_WITH_TIMEOUT(journal().waitingCount(), 0, 10000);
        QCOMPARE(journal().entry(*id)->state, JournalState::stored);
        QCOMPARE(salesCount(), 5);
        QCOMPARE(stock(), shifted(before, {{"8410002", -1}}));
    }

    void aClientEnteredOfflineAndSoldToIsMadeOnceAndTheSaleIsTheirs() {
        const int salesBefore = salesCount();
        // The nut went below zero in an earlier test; the key is still in stock.
        const InventoryItem key = stored("8410002");
        // With the server unreachable, the client can only be kept in the journal, which is what
        // the kept outcome below checks.
        m_proxy->setUnreachable(true);
        Client client;
        client.id = QStringLiteral("temp-1");
        client.name = QStringLiteral("Nora Sin Línea");
        client.workshopId = m_e2e.workshop()->id;
        client.tin = QStringLiteral("12345678Z");
        client.phone = QStringLiteral("600111222");
        QCOMPARE(run(ClientService::instance().addClients({client})).outcome, DecisionOutcome::kept);

        openSelling();
        m_navigator->push(QStringLiteral("/selling/client/select"));
        QTRY_VERIFY(qobject_cast<SelectClientScreen*>(m_navigator->topPage()));
        QAbstractButton* offered = nullptr;
        // The select screen must offer the client that is still waiting to be sent; the button is
        // searched for again until it appears.
        QTRY_VERIFY((offered = m_navigator->topPage()->findChild<QAbstractButton*>(
                         QStringLiteral("waitingClientButton"))) != nullptr);
        offered->click();
        QTRY_VERIFY(qobject_cast<SellingInventoryScreen*>(m_navigator->topPage()));
        auto* items = qobject_cast<SellingInventoryScreen*>(m_navigator->topPage());
        // Both catalogue items must be listed before one is chosen, otherwise the selection could
        // land on an empty list.
        QTRY_COMPARE(items->items().size(), 2);
        items->onItemSelected(key);
        QCOMPARE(items->selection().lines().size(), 1);
        QAbstractButton* confirm = proceedToConfirm();
        QVERIFY(confirm);
        confirm->click();
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<SaleSuccessScreen*>(m_navigator->topPage()), 10000);
        // The client entry was written before the sale, so the newest journal entry is the sale.
        const QString sale = journal().entries().last().id;
        QCOMPARE(journal().entry(sale)->state, JournalState::pending);

        m_proxy->setUnreachable(false);
        // Only the sale is retried by hand; waiting for zero waiting entries also covers the
        // client entry that the sale refers to.
        journal().retryNow(sale);
        QTRY_COMPARE_WITH_TIMEOUT(journal().waitingCount(), 0, 10000);
        const auto clients = run(ClientService::instance().getClientsByWorkshop(m_e2e.workshop()->id, 1));
        QVERIFY(clients);
        // One client in this workshop proves the offline client was created once.
        QCOMPARE(clients->data.size(), 1);
        QCOMPARE(clients->data.first().name, client.name);
        QCOMPARE(salesCount(), salesBefore + 1);
        const auto made = run(SaleService::instance().getSaleDetails(*journal().entry(sale)->resultId()));
        QVERIFY(made);
        // The sale must point at the id the server gave the client, not at the temporary "temp-1".
        QCOMPARE(made->sale.clientId, std::optional<QString>(clients->data.first().id));
    }

private:
    // A paid cash sale with no client for the workshop; the two unset fields are left empty.
    SaleContent cashSale(QList<SelectedInventoryItem> lines) const {
        return {m_e2e.workshop()->id,   std::nullopt, QStringLiteral("CASH"),
                QStringLiteral("PAID"), std::nullopt, std::move(lines)};
    }

    // Builds a fresh window around the section-0 navigator on each call. The window has to be
    // active, because the shortcut keys used by the tests reach only the active window.
    void openSelling() {
        m_window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        m_navigator = AppRoutes::buildPage(0, StateRegistry::instance().get<NavigationState>().navigatorKey(0));
        layout->addWidget(m_navigator);
        m_window->resize(1280, 800);
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    // F4 from the item selection and the first payment method: the payment's Confirm, ready to press; none when the
    // payment screen did not come.
    QAbstractButton* proceedToConfirm() {
        // A shortcut reaches only the active window; a notice shown meanwhile may have taken that.
        m_window->activateWindow();
        if (!QTest::qWaitForWindowActive(m_window.get()))
            return nullptr;
        QTest::keyClick(m_window.get(), Qt::Key_F4);
        QAbstractButton* confirm = nullptr;
        // The QTRY macros return from the enclosing function when they fail, so they run inside a
        // lambda: a failure leaves confirm null and proceedToConfirm still returns.
        [this, &confirm] {
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<PaymentScreen*>(m_navigator->topPage()), 10000);
            auto* payment = qobject_cast<PaymentScreen*>(m_navigator->topPage());
            // The first payment row can be clicked only once the screen has finished loading and
            // shows content.
            QTRY_COMPARE(payment->body(), FetchScreen::Body::content);
            payment->paymentSection()->rows().at(0)->click();
            auto* found = payment->findChild<QAbstractButton*>(QStringLiteral("confirmPayment"));
            // The search happens once, but the enabled state is polled, because Confirm may become
            // pressable only after the method click is handled.
            QTRY_VERIFY(found->isEnabled());
            confirm = found;
        }();
        return confirm;
    }

    // Opens item selection and waits until both catalogue items are listed; the lambda keeps a
    // failing QTRY from returning out of this function without a value.
    SellingInventoryScreen* pushItems() {
        m_navigator->push(QStringLiteral("/selling/view"),
                          std::make_shared<const SellingFlowArgs>(QStringLiteral("Seleccionar artículos")));
        auto* screen = qobject_cast<SellingInventoryScreen*>(m_navigator->topPage());
        [screen] { QTRY_COMPARE(screen->items().size(), 2); }();
        return screen;
    }

    // Reads the item from the server; an unknown UPC yields a default-constructed InventoryItem.
    InventoryItem stored(const char* upc) const { return EndToEndFixture::storedItems(m_inventoryId).value(upc); }

    QString stock() { return EndToEndFixture::stock(m_inventoryId); }

    // Adds each change to its UPC in a "UPC=qty" string, and UPCs missing from changes shift by 0.
    // For example, "8410001=10 8410002=4" with {8410001: -1} becomes "8410001=9 8410002=4". A UPC
    // that appears only in changes is not added.
    static QString shifted(const QString& stock, const QHash<QString, int>& changes) {
        QStringList entries = stock.split(u' ');
        for (QString& entry : entries) {
            const QString upc = entry.section(u'=', 0, 0);
            entry = upc + u'=' + QString::number(entry.section(u'=', 1).toInt() + changes.value(upc));
        }
        return entries.join(u' ');
    }

    // Counts only the first page of sales; a failed request gives -1, so any comparison with it
    // fails.
    int salesCount() {
        const auto page = run(SaleService::instance().getSalesList(m_e2e.workshop()->id, 1));
        return page ? static_cast<int>(page->data.size()) : -1;
    }

    EndToEndFixture m_e2e;
    std::unique_ptr<DroppingProxy> m_proxy;
    std::unique_ptr<QWidget> m_window;
    // The window's layout holds this page, so it is valid only while m_window lives; openSelling
    // sets it again.
    SectionNavigator* m_navigator = nullptr;
    QString m_inventoryId;
};

QTEST_MAIN(ExactlyOnceEndToEnd)
#include "test_exactly_once_e2e.moc"
