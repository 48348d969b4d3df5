// Every kind of change the client makes, through a proxy that loses the answer after the real tallyvane-server has
// applied the request: the network layer sends the request once more under the same Idempotency-Key, and the change
// must be there exactly once.

#include "app/dropping_proxy.h"
#include "app/end_to_end_fixture.h"
#include "app/fake_secure_store.h"
#include "app/recording_message_anchor.h"
#include "app/server_process.h"
#include "app/workshop_seller.h"
#include "platform/platform_services.h"
#include "services/api/client_service.h"
#include "services/api/inventory_service.h"
#include "services/api/invoice_service.h"
#include "services/api/sale_service.h"
#include "services/api/workshop_service.h"
#include "services/auth/auth_service.h"
#include "services/clients/backend_settings.h"
#include "services/journal/operation_journal.h"
#include "state/journal_account.h"
#include "state/session_request_context.h"
#include "state/state_registry.h"

#include <QStandardPaths>
#include <QtTest>

#include <qcorotask.h>

#include <memory>

namespace {

const QString kEmail = QStringLiteral("reenvio@example.com");
const QString kPassword = QStringLiteral("tuercas y arandelas 9");
const QByteArrayList kChangingMethods{"POST", "PATCH", "PUT", "DELETE"};

qsizetype waitingWrites() {
    const QList<JournalEntry>& entries = StateRegistry::instance().get<OperationJournal>().entries();
    return std::count_if(entries.cbegin(), entries.cend(),
                         [](const JournalEntry& entry) { return entry.state == JournalState::pending; });
}

// Stored, or kept to be sent: the journal took it without a refusal.
bool taken(const DecisionReport& report) {
    return report.outcome == DecisionOutcome::stored || report.outcome == DecisionOutcome::kept;
}

InventoryItem entry(const QString& inventoryId, const char* upc, const char* name, std::int64_t quantity) {
    return InventoryItem{{}, inventoryId, upc, name, quantity, JsonNumber::integral(1), JsonNumber::integral(2)};
}

} // namespace

class ResentRequestsEndToEnd final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY2(m_server.start(), qPrintable(m_server.failure()));
        QVERIFY2(m_server.createUser(kEmail, kPassword), qPrintable(m_server.failure()));
        m_proxy = std::make_unique<DroppingProxy>(m_server.baseUrl());
        QVERIFY(!BackendSettings::setBaseUrl(m_proxy->baseUrl()));
        PlatformServices::install(HostPlugins{&m_store, nullptr});
        SessionRequestContext::install();
        StateRegistry::instance().reset();
        QCoro::waitFor(AuthService::instance().signInWithEmail(kEmail, kPassword));
        QVERIFY(m_store.value(QStringLiteral("access_token")));
        StateRegistry::instance().get<JournalAccount>();
        QTRY_VERIFY(StateRegistry::instance().get<OperationJournal>().isOpen());
    }

    void cleanupTestCase() {
        StateRegistry::instance().reset();
        RequestContext::install(nullptr);
        PlatformServices::reset();
        BackendSettings::resetToDefault();
    }

    void everyChangeIsAppliedOnceWhenItsAnswerIsLost() {
        auto& workshops = WorkshopService::instance();
        const auto workshop = afterLostAnswers(1, workshops.createWorkshop("Taller Sur", "EUR", 21));
        QVERIFY(workshop);
        // Straight to the server: the seller identity is not among the changes the client makes yet.
        QVERIFY(WorkshopSeller::give(m_server.baseUrl(), *m_store.value(QStringLiteral("access_token")), workshop->id));
        QCOMPARE(run(workshops.getWorkshops()).size(), 1);

        auto& inventories = InventoryService::instance();
        const auto inventory = afterLostAnswers(1, inventories.createInventory(workshop->id, "Almacén"));
        QVERIFY(inventory);
        QCOMPARE(run(inventories.getInventoriesByWorkshop(workshop->id)).size(), 1);
        m_inventoryId = inventory->id;

        const InventoryItem nut = entry(m_inventoryId, "8410001", "Tuerca M8", 10);
        QVERIFY(taken(afterLostAnswers(
            1, inventories.createItems(m_inventoryId, {nut, entry(m_inventoryId, "8410002", "Arandela", 4)}))));
        QCOMPARE(stock(), QStringLiteral("8410001=10 8410002=4"));

        const QString nutId = storedItems().value("8410001").id;
        QVERIFY(taken(afterLostAnswers(1, inventories.updateItemQuantities(m_inventoryId, {{nutId, 5}}))));
        QCOMPARE(stock(), QStringLiteral("8410001=15 8410002=4"));

        // Booking in a stored code and a new one: the booking loses its answer.
        const PurchaseOutcome booked = afterLostAnswers(
            1,
            inventories.purchaseItems(m_inventoryId, {nut.copyWith(2), entry(m_inventoryId, "8410003", "Llave", 1)}));
        QVERIFY2(booked.success(), qPrintable(m_messages.texts().join(u'\n')));
        QCOMPARE(stock(), QStringLiteral("8410001=17 8410002=4 8410003=1"));

        QVERIFY(
            taken(afterLostAnswers(1, inventories.submitInventoryReview(
                                          m_inventoryId, {nut.copyWith(16), entry(m_inventoryId, "8410009", "", 2)}))));
        QCOMPARE(stock(), QStringLiteral("8410001=16 8410002=4 8410003=1 8410009=2"));

        Client ana;
        ana.id = QStringLiteral("temp-1");
        ana.name = QStringLiteral("Ana Ruiz");
        ana.workshopId = workshop->id;
        QVERIFY(taken(afterLostAnswers(1, ClientService::instance().addClients({ana}))));
        QCOMPARE(run(ClientService::instance().getClientsByWorkshop(workshop->id, 1))->data.size(), 1);

        // Sales under the key each call gets; the payment screen's own key across retries is the sale tests' matter.
        auto& sales = SaleService::instance();
        const auto items = storedItems();
        const auto paid =
            afterLostAnswers(1, sales.createSaleFromItems(workshop->id, std::nullopt, "CASH", "PAID", std::nullopt,
                                                          {{items.value("8410001"), 3}}, {}));
        QVERIFY(paid);
        QCOMPARE(stock(), QStringLiteral("8410001=13 8410002=4 8410003=1 8410009=2"));
        const auto slip =
            afterLostAnswers(1, sales.createSaleFromItems(workshop->id, std::nullopt, std::nullopt, "PENDING",
                                                          std::nullopt, {{items.value("8410003"), 1}}, {}));
        QVERIFY(slip);
        QCOMPARE(run(sales.getSalesList(workshop->id, 1))->data.size(), 2);

        QVERIFY(afterLostAnswers(1, sales.createInvoice(*slip)));
        QCOMPARE(run(sales.getSaleDetails(*slip))->invoices.size(), 1);
        // The notes print on the invoice, so they change before it is issued.
        QVERIFY(afterLostAnswers(1, sales.updateSaleNotes(QStringLiteral("entregado"), *slip)));
        QCOMPARE(run(sales.getSaleDetails(*slip))->sale.notes, QStringLiteral("entregado"));
        QVERIFY(afterLostAnswers(1, sales.updateInvoiceStatus(*slip, "FINAL")));
        QCOMPARE(stock(), QStringLiteral("8410001=13 8410002=4 8410003=0 8410009=2"));
        QVERIFY(run(sales.getSaleDetails(*slip))->isInvoiced());

        // The PDF of a sale without invoice makes its preliminary invoice first.
        const auto pending = run(sales.createSaleFromItems(workshop->id, std::nullopt, std::nullopt, "PENDING",
                                                           std::nullopt, {{items.value("8410002"), 1}}, {}));
        QVERIFY(pending);
        const auto pdf = afterLostAnswers(1, InvoiceService::instance().generateInvoicePdf(*pending));
        QVERIFY(pdf && pdf->startsWith("%PDF"));
        const auto pendingDetails = run(sales.getSaleDetails(*pending));
        QCOMPARE(pendingDetails->invoices.size(), 1);
        QVERIFY(pendingDetails->hasPreliminaryInvoice());

        QCOMPARE(m_messages.texts(), QStringList());
        QCOMPARE(m_stepsNotLosing, QStringList());
    }

private:
    template <typename T> static T run(QCoro::Task<T>&& task) { return QCoro::waitFor(std::move(task)); }

    // Runs a step whose first `drops` changing requests lose their answer after the server applied them; a step
    // that lost fewer is noted in m_stepsNotLosing.
    template <typename T> T afterLostAnswers(int drops, QCoro::Task<T>&& step) {
        ++m_step;
        const int before = m_proxy->dropped();
        m_proxy->dropNext(drops, kChangingMethods);
        T result = run(std::move(step));
        // A write the journal kept goes out again on its own: the step is over once nothing waits.
        static_cast<void>(QTest::qWaitFor([] { return waitingWrites() == 0; }, 10000));
        if (const int lost = m_proxy->dropped() - before; lost != drops)
            m_stepsNotLosing.append(QStringLiteral("step %1 lost %2 of %3 answers").arg(m_step).arg(lost).arg(drops));
        return result;
    }

    QHash<QString, InventoryItem> storedItems() { return EndToEndFixture::storedItems(m_inventoryId); }

    QString stock() { return EndToEndFixture::stock(m_inventoryId); }

    ServerProcess m_server;
    std::unique_ptr<DroppingProxy> m_proxy;
    FakeSecureStore m_store;
    RecordingMessageAnchor m_messages;
    QString m_inventoryId;
    int m_step = 0;
    QStringList m_stepsNotLosing;
};

QTEST_GUILESS_MAIN(ResentRequestsEndToEnd)
#include "test_resent_requests_e2e.moc"
