// The domain services against a real tallyvane-server: a workshop, an inventory booked in twice, clients, a paid
// sale and a slip, and the invoice switched back and forth, with the stock checked after every step.

#include "app/end_to_end_fixture.h"
#include "app/recording_message_anchor.h"
#include "services/api/client_service.h"
#include "services/api/inventory_service.h"
#include "services/api/sale_service.h"
#include "services/api/workshop_service.h"
#include "state/account_config_state.h"
#include "state/state_registry.h"

#include <QtTest>

#include <qcorotask.h>

namespace {

template <typename T> T run(QCoro::Task<T>&& task) {
    return QCoro::waitFor(std::move(task));
}

InventoryItem entry(const QString& inventoryId, const char* upc, const char* name, std::int64_t quantity,
                    JsonNumber buy, JsonNumber sell) {
    return InventoryItem{{}, inventoryId, upc, name, quantity, buy, sell};
}

} // namespace

class DomainServicesEndToEnd final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(m_e2e.start(), qPrintable(m_e2e.failure()));
        QVERIFY2(m_e2e.signIn(), qPrintable(m_e2e.failure()));
    }

    void workshopInventoryClientsSalesAndInvoices() {
        const auto workshop = run(WorkshopService::instance().createWorkshop("Taller Norte", "EUR", 21));
        QVERIFY(workshop);
        QVERIFY(m_e2e.giveSeller(workshop->id));
        // Listed as made, now with the seller it was given.
        const QList<Workshop> listed = run(WorkshopService::instance().getWorkshops());
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed.first().id, workshop->id);
        QVERIFY(listed.first().sellerMissing.isEmpty());

        auto& inventories = InventoryService::instance();
        const auto inventory = run(inventories.createInventory(workshop->id, "Almacén"));
        QVERIFY(inventory);
        QCOMPARE(run(inventories.getInventoriesByWorkshop(workshop->id)), QList<Inventory>{*inventory});
        m_inventoryId = inventory->id;

        // First batch: everything is new.
        const InventoryItem nut =
            entry(m_inventoryId, "8410001", "Tuerca M8", 10, JsonNumber::fractional(0.1), JsonNumber::fractional(0.35));
        const InventoryItem washer =
            entry(m_inventoryId, "8410002", "Arandela", 4, JsonNumber::integral(1), JsonNumber::integral(2));
        const PurchaseOutcome first = run(inventories.purchaseItems(m_inventoryId, {nut, washer}));
        QVERIFY(first.success());
        QCOMPARE(first.booked.size(), 2);
        QCOMPARE(stock(), QStringLiteral("8410001=10 8410002=4"));
        const auto page = run(inventories.getItemsByInventory(m_inventoryId, 1));
        QVERIFY(page);
        QCOMPARE(page->data.size(), 2);

        // Second batch: the nut is stored, so only its delta goes out; the key is new.
        const InventoryItem key =
            entry(m_inventoryId, "8410003", "Llave fija", 1, JsonNumber::fractional(3.5), JsonNumber::fractional(7.25));
        QVERIFY(run(inventories.purchaseItems(m_inventoryId, {nut.copyWith(5), key})).success());
        QCOMPARE(stock(), QStringLiteral("8410001=15 8410002=4 8410003=1"));
        const auto inWorkshop = run(WorkshopService::instance().getItemByUPCInWorkshop(workshop->id, "8410003")).item;
        QVERIFY(inWorkshop);
        QCOMPARE(inWorkshop->name, QStringLiteral("Llave fija"));
        QCOMPARE(inWorkshop->priceSell.toDouble(), 7.25);

        // Clients.
        Client ana;
        ana.id = QStringLiteral("temp-1");
        ana.name = QStringLiteral("Ana Ruiz");
        ana.workshopId = workshop->id;
        ana.tin = QStringLiteral("12345678Z");
        ana.email = QStringLiteral("ana@example.com");
        QVERIFY(run(ClientService::instance().addClients({ana})).stored());
        const auto clients = run(ClientService::instance().getClientsByWorkshop(workshop->id, 1));
        QVERIFY(clients);
        QCOMPARE(clients->data.size(), 1);
        const Client stored = clients->data.first();
        QCOMPARE(stored.name, ana.name);
        QCOMPARE(stored.email, ana.email);
        QVERIFY(!stored.id.startsWith(QLatin1String("temp-")));

        // A paid sale takes stock out at once; sent again under the same key it is not made twice.
        auto& sales = SaleService::instance();
        const auto itemsByUpc = storedItems();
        const QList<SelectedInventoryItem> paidLines{{itemsByUpc.value("8410001"), 3},
                                                     {itemsByUpc.value("8410002"), 1}};
        const auto paid = run(sales.createSaleFromItems(workshop->id, stored.id, QStringLiteral("CASH"), "PAID",
                                                        QStringLiteral("mostrador"), paidLines, "sale-1"));
        QVERIFY(paid);
        QCOMPARE(stock(), QStringLiteral("8410001=12 8410002=3 8410003=1"));
        QCOMPARE(run(sales.createSaleFromItems(workshop->id, stored.id, QStringLiteral("CASH"), "PAID",
                                               QStringLiteral("mostrador"), paidLines, "sale-1")),
                 paid);
        QCOMPARE(stock(), QStringLiteral("8410001=12 8410002=3 8410003=1"));

        // A slip leaves the stock alone until it is invoiced.
        const auto slip = run(sales.createSaleFromItems(workshop->id, std::nullopt, std::nullopt, "PENDING",
                                                        std::nullopt, {{itemsByUpc.value("8410003"), 1}}, "sale-2"));
        QVERIFY(slip);
        QCOMPARE(stock(), QStringLiteral("8410001=12 8410002=3 8410003=1"));

        // History and details.
        const auto all = run(sales.getSalesList(workshop->id, 1));
        QVERIFY(all);
        QCOMPARE(all->data.size(), 2);
        const auto paidOnly = run(
            sales.getSalesList(workshop->id, 1, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("PENDING")));
        QVERIFY(paidOnly);
        QCOMPARE(paidOnly->data.size(), 1);
        QCOMPARE(paidOnly->data.first().saleId, *paid);
        QCOMPARE(paidOnly->data.first().invoiceStatus, QStringLiteral("FINAL"));

        const auto paidDetails = run(sales.getSaleDetails(*paid));
        QVERIFY(paidDetails);
        QVERIFY(paidDetails->isInvoiced());
        QCOMPARE(paidDetails->clientName, ana.name);
        QCOMPARE(paidDetails->items.size(), 2);
        QCOMPARE(paidDetails->sale.totalAmount.toDouble(), 3.05);
        const auto slipDetails = run(sales.getSaleDetails(*slip));
        QVERIFY(slipDetails);
        QVERIFY(!slipDetails->invoice());
        QVERIFY(!slipDetails->clientName);

        // The paid sale's invoice back to preliminary returns its stock; final again takes it out.
        QVERIFY(run(sales.updateInvoiceStatus(*paid, "PRELIMINAR")));
        QCOMPARE(stock(), QStringLiteral("8410001=15 8410002=4 8410003=1"));
        QVERIFY(run(sales.getSaleDetails(*paid))->hasPreliminaryInvoice());
        QVERIFY(run(sales.updateInvoiceStatus(*paid, "FINAL")));
        QCOMPARE(stock(), QStringLiteral("8410001=12 8410002=3 8410003=1"));

        // The slip gets its invoice, preliminary first, then final.
        QVERIFY(run(sales.createInvoice(*slip)));
        QVERIFY(run(sales.getSaleDetails(*slip))->hasPreliminaryInvoice());
        QCOMPARE(stock(), QStringLiteral("8410001=12 8410002=3 8410003=1"));
        // The notes print on the invoice, so they change before it is issued.
        QVERIFY(run(sales.updateSaleNotes(QStringLiteral("entregado"), *slip)));
        QVERIFY(run(sales.updateInvoiceStatus(*slip, "FINAL")));
        QCOMPARE(stock(), QStringLiteral("8410001=12 8410002=3 8410003=0"));
        QCOMPARE(run(sales.getSaleDetails(*slip))->sale.notes, QStringLiteral("entregado"));

        QCOMPARE(m_messages.texts(), QStringList());
    }

    void theFixtureSelectsANewWorkshop() {
        QVERIFY2(m_e2e.signInWithWorkshop(QStringLiteral("Taller Sur"), QStringLiteral("GBP"), 20),
                 qPrintable(m_e2e.failure()));
        const AccountConfigState& config = StateRegistry::instance().get<AccountConfigState>();
        QCOMPARE(config.selectedWorkshopId(), m_e2e.workshop()->id);
        QCOMPARE(config.selectedWorkshopName(), QStringLiteral("Taller Sur"));
        QCOMPARE(config.selectedCurrency(), QStringLiteral("GBP"));
        QCOMPARE(m_e2e.store().value(QStringLiteral("selected_workshop_id")), m_e2e.workshop()->id);
    }

private:
    QHash<QString, InventoryItem> storedItems() { return EndToEndFixture::storedItems(m_inventoryId); }

    QString stock() { return EndToEndFixture::stock(m_inventoryId); }

    EndToEndFixture m_e2e{QStringLiteral("taller@example.com"), QStringLiteral("tuercas y arandelas 8")};
    RecordingMessageAnchor m_messages;
    QString m_inventoryId;
};

QTEST_GUILESS_MAIN(DomainServicesEndToEnd)
#include "test_domain_services_e2e.moc"
