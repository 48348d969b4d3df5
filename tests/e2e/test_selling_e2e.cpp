// The selling flow against a real tallyvane-server, driven through its screens: a walk-in sale of three scanned
// items paid by card, a client's sale saved as an albarán, a payment whose first answer is lost, and an item stored
// with a 13-digit code searched by name and sold and booked by its 12-digit form.

#include "app/dropping_proxy.h"
#include "app/end_to_end_fixture.h"
#include "app/recording_message_anchor.h"
#include "app/selling_till.h"
#include "l10n/app_localizations_resolver.h"
#include "navigation/section_navigator.h"
#include "services/api/client_service.h"
#include "services/api/inventory_service.h"
#include "services/api/sale_service.h"
#include "services/api/workshop_service.h"
#include "services/clients/backend_settings.h"
#include "state/account_config_state.h"
#include "state/state_registry.h"
#include "ui/components/controls/app_search_bar.h"
#include "ui/components/tables/searchable_table.h"
#include "ui/screens/generic/fetch_screen.h"
#include "ui/screens/selling/payment_method_section.h"
#include "ui/screens/selling/payment_screen.h"
#include "ui/screens/selling/sale_success_screen.h"
#include "ui/screens/selling/select_client_screen.h"
#include "ui/screens/selling/selling_inventory_screen.h"
#include "ui/screens/selling/selling_screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QStandardPaths>
#include <QtTest>

#include <qcorotask.h>

namespace {

template <typename T> T run(QCoro::Task<T>&& task) {
    return QCoro::waitFor(std::move(task));
}

InventoryItem entry(const QString& inventoryId, const char* upc, const char* name, std::int64_t quantity,
                    JsonNumber sell) {
    return InventoryItem{{}, inventoryId, upc, name, quantity, JsonNumber::integral(1), sell};
}

// `stock` ("UPC=quantity ...") with one `upc` fewer.
QString withOneSold(const QString& stock, const QString& upc) {
    QStringList entries = stock.split(u' ');
    for (QString& entry : entries)
        if (entry.startsWith(upc + u'='))
            entry = upc + u'=' + QString::number(entry.mid(upc.size() + 1).toInt() - 1);
    return entries.join(u' ');
}

} // namespace

class SellingEndToEnd final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY2(m_e2e.start(), qPrintable(m_e2e.failure()));
        QVERIFY2(m_e2e.signIn(), qPrintable(m_e2e.failure()));

        const auto workshop = run(WorkshopService::instance().createWorkshop("Taller Norte", "EUR", 21));
        QVERIFY(workshop);
        QVERIFY(m_e2e.giveSeller(workshop->id));
        m_workshopId = workshop->id;
        const auto inventory = run(InventoryService::instance().createInventory(m_workshopId, "Almacén"));
        QVERIFY(inventory);
        m_inventoryId = inventory->id;
        QVERIFY(
            run(InventoryService::instance().purchaseItems(
                    m_inventoryId, {entry(m_inventoryId, "8410001", "Tuerca M8", 10, JsonNumber::fractional(0.35)),
                                    entry(m_inventoryId, "8410002", "Arandela", 4, JsonNumber::integral(2)),
                                    entry(m_inventoryId, "8410003", "Llave fija", 2, JsonNumber::fractional(7.25))}))
                .success());
        Client bea;
        bea.id = QStringLiteral("temp-1");
        bea.name = QStringLiteral("Bea Soler");
        bea.workshopId = m_workshopId;
        bea.tin = QStringLiteral("12345678Z");
        bea.paymentMethod = QStringLiteral("BANK_TRANSFER");
        QVERIFY(run(ClientService::instance().addClients({bea})).stored());
        const auto parts = run(InventoryService::instance().createInventory(m_workshopId, "Recambios"));
        QVERIFY(parts);
        m_partsId = parts->id;
        QVERIFY(run(InventoryService::instance().purchaseItems(
                        m_partsId, {entry(m_partsId, "0036000291452", "Bujía NGK", 5, JsonNumber::fractional(3.1))}))
                    .success());
        auto& config = StateRegistry::instance().get<AccountConfigState>();
        QTRY_VERIFY(config.isReady());
        QCoro::waitFor(config.updateSelectedWorkshop(m_workshopId, workshop->name, workshop->currency));
    }

    void init() {
        m_till = std::make_unique<SellingTill>();
        // Shortcuts work in the active window only.
        QVERIFY(m_till->activate());
        QVERIFY(m_till->shown<SellingScreen>());
    }

    void cleanup() { m_till.reset(); }

    void cleanupTestCase() { m_till.reset(); }

    void walkInSaleOfThreeScannedItemsPaidByCard() {
        const QString before = stock();
        m_till->key(Qt::Key_F2, "spotClientButton");
        auto* items = m_till->shown<SellingInventoryScreen>();
        QVERIFY(items);
        for (const char* upc : {"8410001", "8410003", "8410001"})
            m_till->scan(items, QString::fromLatin1(upc));
        QTRY_COMPARE(items->selection().size(), 2);
        QTRY_COMPARE(items->selection().lines().at(0).quantity, 2);
        m_till->key(Qt::Key_F4, "proceedToSale");
        auto* payment = m_till->shown<PaymentScreen>();
        QVERIFY(payment);
        payment->paymentSection()->rows().at(1)->click();
        QCOMPARE(payment->paymentSection()->selected()->paymentMethod, QStringLiteral("CARD"));
        m_till->key(Qt::Key_F8, "confirmPayment");
        auto* success = m_till->shown<SaleSuccessScreen>();
        QVERIFY(success);
        QVERIFY(success->isPaid());

        QCOMPARE(before, QStringLiteral("8410001=10 8410002=4 8410003=2"));
        QCOMPARE(stock(), QStringLiteral("8410001=8 8410002=4 8410003=1"));
        const auto sale = onlyNewSale();
        QVERIFY(sale);
        QCOMPARE(sale->sale.paymentMethod, QStringLiteral("CARD"));
        QVERIFY(!sale->clientName);
        QCOMPARE(sale->invoice()->status, QStringLiteral("FINAL"));
        QCOMPARE(sale->sale.totalAmount.toDouble(), 7.95);
        QCOMPARE(m_messages.texts(), QStringList());
    }

    void clientSaleSavedAsSlipLeavesTheStock() {
        const QString before = stock();
        m_till->key(Qt::Key_F3, "selectClientButton");
        auto* clients = m_till->shown<SelectClientScreen>();
        QVERIFY(clients);
        QTRY_COMPARE(clients->items().size(), 1);
        clients->onClientSelected(clients->items().first());
        auto* items = m_till->shown<SellingInventoryScreen>();
        QVERIFY(items);
        m_till->scan(items, QStringLiteral("8410002"));
        QTRY_COMPARE(items->selection().size(), 1);
        m_till->key(Qt::Key_F4, "proceedToSale");
        auto* payment = m_till->shown<PaymentScreen>();
        QVERIFY(payment);
        // The client's usual method is chosen for her.
        QCOMPARE(payment->paymentSection()->selected()->paymentMethod, QStringLiteral("BANK_TRANSFER"));
        m_till->key(Qt::Key_F9, "saveAsSlip");
        auto* success = m_till->shown<SaleSuccessScreen>();
        QVERIFY(success);
        QVERIFY(!success->isPaid());

        QCOMPARE(stock(), before);
        const auto sale = onlyNewSale();
        QVERIFY(sale);
        QCOMPARE(sale->sale.status, QStringLiteral("PENDING"));
        QVERIFY(!sale->sale.paymentMethod);
        QCOMPARE(sale->clientName, QStringLiteral("Bea Soler"));
        QVERIFY(!sale->invoice());
    }

    void lostPaymentAnswerKeepsTheSaleOnTheTillAndMakesOneSale() {
        // The shop's router goes down just after the sale reached the backend: the answer is lost and so is every
        // resend of it, until the line is back.
        QPointer<DroppingProxy> router = new DroppingProxy(m_e2e.server().baseUrl(), this);
        connect(router, &DroppingProxy::answerDropped, router, &QObject::deleteLater);
        QVERIFY(!BackendSettings::setBaseUrl(router->baseUrl()));
        const QString before = stock();
        m_till->key(Qt::Key_F2, "spotClientButton");
        auto* items = m_till->shown<SellingInventoryScreen>();
        QVERIFY(items);
        m_till->scan(items, QStringLiteral("8410002"));
        QTRY_COMPARE(items->selection().size(), 1);
        m_till->key(Qt::Key_F4, "proceedToSale");
        QVERIFY(m_till->shown<PaymentScreen>());
        m_messages.clear();
        router->dropNext(1, {"POST"});
        m_till->key(Qt::Key_F8, "confirmPayment");
        // Kept on this till: the cashier sees the sale done, without its number yet, and the cart is gone.
        const QPointer<SaleSuccessScreen> success = m_till->shown<SaleSuccessScreen>();
        QVERIFY(success);
        QVERIFY(!success->isStored());
        QVERIFY(!router);
        QCOMPARE(m_till->navigator()->depth(), 2);

        // The line is back: the journal sends it again under its key, and the backend made it once.
        QVERIFY(!BackendSettings::setBaseUrl(m_e2e.server().baseUrl()));
        QTRY_VERIFY_WITH_TIMEOUT(success->isStored(), 20000);
        QCOMPARE(stock(), withOneSold(before, QStringLiteral("8410002")));
        const auto sale = onlyNewSale();
        QVERIFY(sale);
        QCOMPARE(sale->sale.paymentMethod, QStringLiteral("CASH"));
        QCOMPARE(sale->sale.totalAmount.toDouble(), 2.0);
        QVERIFY(m_messages.texts().isEmpty());
    }

    void anItemStoredWithThirteenDigitsIsFoundByNameAndByItsTwelveDigitForm() {
        m_till->key(Qt::Key_F2, "spotClientButton");
        auto* items = m_till->shown<SellingInventoryScreen>();
        QVERIFY(items);
        m_messages.clear();
        // Typed without its accent, the name is searched in the whole catalogue.
        QTest::keyClicks(items->table()->searchBar()->input(), QStringLiteral("bujia"));
        QTRY_COMPARE(items->items().size(), 1);
        QCOMPARE(items->items().first().name, QStringLiteral("Bujía NGK"));

        // The reader gives the UPC-A of the code stored as its EAN-13.
        m_till->scan(items, QStringLiteral("036000291452"));
        QTRY_COMPARE(items->selection().size(), 1);
        QCOMPARE(items->selection().lines().first().item.upc, QStringLiteral("0036000291452"));
        // A digit misread is refused at once, and nothing is looked up or added.
        m_till->scan(items, QStringLiteral("036000291453"));
        QCOMPARE(m_messages.texts(),
                 QStringList{QStringLiteral("El código 036000291453 no es válido: el dígito de control no coincide.")});
        QCOMPARE(items->selection().lines().first().quantity, 1);

        // Booked by its 12-digit form, the stock goes to the same item.
        QVERIFY(run(InventoryService::instance().purchaseItems(
                        m_partsId, {entry(m_partsId, "036000291452", "Bujía NGK", 2, JsonNumber::fractional(3.1))}))
                    .success());
        QCOMPARE(EndToEndFixture::stock(m_partsId), QStringLiteral("0036000291452=7"));
    }

private:
    // The sale made since the last look, with its details.
    std::optional<SaleDetails> onlyNewSale() {
        const auto list = run(SaleService::instance().getSalesList(m_workshopId, 1));
        if (!list || list->data.size() != m_salesSeen + 1)
            return std::nullopt;
        m_salesSeen = list->data.size();
        QStringList known = m_saleIds;
        for (const SaleListItem& sale : list->data)
            if (!known.contains(sale.saleId)) {
                m_saleIds.append(sale.saleId);
                return run(SaleService::instance().getSaleDetails(sale.saleId));
            }
        return std::nullopt;
    }

    QString stock() { return EndToEndFixture::stock(m_inventoryId); }

    EndToEndFixture m_e2e;
    RecordingMessageAnchor m_messages;
    QString m_workshopId;
    QString m_inventoryId;
    QString m_partsId;
    QStringList m_saleIds;
    qsizetype m_salesSeen = 0;
    std::unique_ptr<SellingTill> m_till;
};

QTEST_MAIN(SellingEndToEnd)
#include "test_selling_e2e.moc"
