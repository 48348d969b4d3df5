// A new workshop without tax details against a real tallyvane-server: its first paid sale is held at the payment
// before anything is sent, the tax details are entered in their form from the keyboard, and the sale then goes
// through with its invoice.

#include "app/end_to_end_fixture.h"
#include "app/recording_message_anchor.h"
#include "app/selling_till.h"
#include "navigation/section_navigator.h"
#include "services/api/inventory_service.h"
#include "services/api/sale_service.h"
#include "services/api/workshop_service.h"
#include "state/account_config_state.h"
#include "state/state_registry.h"
#include "ui/components/controls/accessible_controls.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/feedback/action_notice.h"
#include "ui/forms/form_field_widget.h"
#include "ui/forms/generic_form.h"
#include "ui/screens/selling/payment_screen.h"
#include "ui/screens/selling/sale_success_screen.h"
#include "ui/screens/selling/selling_inventory_screen.h"
#include "ui/screens/selling/selling_screen.h"
#include "ui/screens/settings/seller_form_screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QStandardPaths>
#include <QtTest>

namespace {

template <typename T> T run(QCoro::Task<T>&& task) {
    return QCoro::waitFor(std::move(task));
}

} // namespace

class SellerEndToEnd final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        AccessibleControls::install(*qApp);
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY2(m_e2e.start(), qPrintable(m_e2e.failure()));
        QVERIFY2(m_e2e.signIn(), qPrintable(m_e2e.failure()));
        // Made as a shop starts: no tax details yet.
        const auto workshop = run(WorkshopService::instance().createWorkshop("Taller Nuevo", "EUR", 21));
        QVERIFY(workshop);
        QCOMPARE(workshop->sellerMissing,
                 (QStringList{"legal_name", "tax_id", "street", "postal_code", "town", "province"}));
        m_workshopId = workshop->id;
        const auto inventory = run(InventoryService::instance().createInventory(m_workshopId, "Almacén"));
        QVERIFY(inventory);
        QVERIFY(run(InventoryService::instance().purchaseItems(inventory->id,
                                                               {InventoryItem{{},
                                                                              inventory->id,
                                                                              "8410003",
                                                                              "Llave fija",
                                                                              2,
                                                                              JsonNumber::integral(1),
                                                                              JsonNumber::fractional(7.25)}}))
                    .success());
        auto& config = StateRegistry::instance().get<AccountConfigState>();
        QTRY_VERIFY(config.isReady());
        QCoro::waitFor(config.updateSelectedWorkshop(m_workshopId, workshop->name, workshop->currency));

        m_till = std::make_unique<SellingTill>();
        QVERIFY(m_till->activate());
    }

    void cleanupTestCase() { m_till.reset(); }

    void aSaleHeldForTaxDetailsGoesThroughOnceTheyAreEntered() {
        QVERIFY(m_till->shown<SellingScreen>());
        m_till->key(Qt::Key_F2, "spotClientButton");
        auto* items = m_till->shown<SellingInventoryScreen>();
        QVERIFY(items);
        m_till->scan(items, QStringLiteral("8410003"));
        QTRY_COMPARE(items->selection().size(), 1);
        m_till->key(Qt::Key_F4, "proceedToSale");
        auto* payment = m_till->shown<PaymentScreen>();
        QVERIFY(payment);
        QTRY_VERIFY(payment->invoiceNotice()->isVisible());
        QVERIFY(payment->invoiceNotice()->message().contains(QStringLiteral("Razón social o nombre, NIF, Dirección")));

        // Held before anything is sent; the way out has the keyboard.
        m_till->key(Qt::Key_F8, "confirmPayment");
        QTRY_VERIFY(!m_messages.texts().isEmpty());
        QCOMPARE(QApplication::focusWidget(), payment->invoiceNotice()->actionButton());
        QCOMPARE(run(SaleService::instance().getSalesList(m_workshopId, 1))->data.size(), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

        auto* seller = m_till->shown<SellerFormScreen>();
        QVERIFY(seller);
        QTRY_VERIFY(seller->form());
        QTRY_VERIFY(seller->form()->isAncestorOf(QApplication::focusWidget()));
        // A NIF whose control digit is wrong is caught in the form, where it was typed.
        for (const char* text :
             {"Taller Nuevo SL", "B12345675", "Calle Mayor 1", "28013", "Madrid", "Madrid", "987 000 000", ""})
            typeAndGoOn(QString::fromUtf8(text));
        submitFromKeyboard();
        QTRY_COMPARE(QApplication::focusWidget(), seller->form()->fieldWidget("tax_id")->focusTarget());
        QCOMPARE(m_till->navigator()->topPage(), seller);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("b-12345674"));
        submitFromKeyboard();

        // Back at the payment, which now goes through with its invoice.
        QTRY_COMPARE(m_till->navigator()->topPage(), payment);
        QTRY_VERIFY(!payment->invoiceNotice()->isVisible());
        m_till->key(Qt::Key_F8, "confirmPayment");
        auto* success = m_till->shown<SaleSuccessScreen>();
        QVERIFY(success);
        QVERIFY(success->isPaid());
        const auto sales = run(SaleService::instance().getSalesList(m_workshopId, 1));
        QCOMPARE(sales->data.size(), 1);
        const auto sale = run(SaleService::instance().getSaleDetails(sales->data.first().saleId));
        QCOMPARE(sale->invoice()->status, QStringLiteral("FINAL"));
        const auto workshop = run(WorkshopService::instance().findWorkshop(m_workshopId));
        QCOMPARE(workshop->seller->taxId, QStringLiteral("B12345674"));
        QCOMPARE(workshop->seller->phone, QStringLiteral("987 000 000"));
        QVERIFY(workshop->sellerMissing.isEmpty());
    }

private:
    // Tab up to the form's button, and Enter presses it.
    static void submitFromKeyboard() {
        for (int step = 0;
             step < 20 && QApplication::focusWidget()->objectName() != QStringLiteral("genericFormSubmit"); ++step)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("genericFormSubmit"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    // Types into the field that has the keyboard, and Enter moves on to the next.
    static void typeAndGoOn(const QString& text) {
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    EndToEndFixture m_e2e;
    RecordingMessageAnchor m_messages;
    QString m_workshopId;
    std::unique_ptr<SellingTill> m_till;
};

QTEST_MAIN(SellerEndToEnd)
#include "test_seller_e2e.moc"
