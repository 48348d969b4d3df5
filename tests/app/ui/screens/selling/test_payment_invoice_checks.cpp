// What the payment screen checks before it sends a paid sale, against the fake backend: a workshop whose tax details
// are incomplete, and a total above the simplified invoice limit without a client with a tax id, each said with the
// way out (the tax details form, another client); an albarán is never held back.

#include "app/backend_fixture.h"
#include "l10n/app_localizations_resolver.h"
#include "navigation/app_routes.h"
#include "navigation/section_navigator.h"
#include "state/account_config_state.h"
#include "state/navigation_state.h"
#include "state/state_registry.h"
#include "ui/components/controls/accessible_controls.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/feedback/action_notice.h"
#include "ui/forms/generic_form.h"
#include "ui/screens/selling/payment_screen.h"
#include "ui/screens/selling/sale_success_screen.h"
#include "ui/screens/selling/select_client_screen.h"
#include "ui/screens/selling/selling_route_names.h"
#include "ui/screens/settings/seller_form_screen.h"

#include <QVBoxLayout>
#include <QtTest>

namespace {

QByteArray workshopJson(const QByteArray& missing, int limit) {
    return QStringLiteral(R"([{"id":"w1","name":"Taller Norte","currency":"EUR","vat":21,"seller":null,)"
                          R"("seller_missing":%1,"simplified_invoice_limit":%2}])")
        .arg(QString::fromLatin1(missing))
        .arg(limit)
        .toUtf8();
}

SelectedInventoryItem line(const QByteArray& price) {
    InventoryItem item = InventoryItem::fromJson(nlohmann::json::parse(
        R"({"id":"k1","inventory_id":"i1","upc":"8410003","name":"Compresor","quantity":5,"price_buy":1,"price_sell":)" +
        price.toStdString() + "}"));
    return {item, 1};
}

// The payment of one line at `price`, for the client with `taxId` (the walk-in customer without one).
struct Payment {
    Payment(BackendFixture& fixture, const QByteArray& workshops, const QByteArray& price,
            const std::optional<QString>& taxId) {
        AppLocalizationsResolver::setCurrentLocale(AppLocale::esES());
        fixture.storeSession();
        fixture.openJournal();
        fixture.store().set(QStringLiteral("selected_workshop_id"), QStringLiteral("w1"));
        fixture.store().set(QStringLiteral("selected_workshop_name"), QStringLiteral("Taller Norte"));
        fixture.store().set(QStringLiteral("selected_currency"), QStringLiteral("EUR"));
        fixture.backend().on("GET", "/workshops", FakeResponse::json(200, workshops));
        // The section's start screen, below the payment, loads its figures.
        fixture.backend().on("GET", "/workshops/w1/summary",
                             FakeResponse::json(200, R"({"todaySalesTotal":0,"todayTransactions":0})"));
        fixture.backend().on("POST", "/sales", FakeResponse::json(201, R"({"id":"s1"})"));
        QTRY_VERIFY(StateRegistry::instance().get<AccountConfigState>().isReady());
        navigator = AppRoutes::buildPage(0, StateRegistry::instance().get<NavigationState>().navigatorKey(0));
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(navigator);
        window.resize(1280, 760);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto args = std::make_shared<SellingFlowArgs>(QStringLiteral("Resumen del pago"));
        if (taxId) {
            args->clientId = QStringLiteral("c1");
            args->clientName = QStringLiteral("Ana Ruiz");
            args->clientTaxId = taxId;
        }
        args->selectedItems = {line(price)};
        navigator->push(SellingRouteNames::payment, std::move(args));
        [this, &fixture] {
            QTRY_VERIFY(qobject_cast<PaymentScreen*>(navigator->topPage()));
            screen = qobject_cast<PaymentScreen*>(navigator->topPage());
            QTRY_COMPARE(screen->body(), FetchScreen::Body::content);
            // The checks follow the workshop's answer.
            QTRY_VERIFY(!fixture.backend().requestsTo("GET", "/workshops").isEmpty());
        }();
        QTest::qWait(50);
    }

    QString notice() const {
        ActionNotice* notice = screen->invoiceNotice();
        return notice->isVisible() ? notice->message() : QString();
    }
    void press(const char* name) const {
        navigator->topPage()->findChild<QAbstractButton*>(QString::fromLatin1(name))->click();
    }

    QWidget window;
    SectionNavigator* navigator = nullptr;
    PaymentScreen* screen = nullptr;
};

} // namespace

class PaymentInvoiceChecksTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { AccessibleControls::install(*qApp); }

    void aPaidSaleIsCheckedBeforeItIsSent_data() {
        QTest::addColumn<QByteArray>("missing");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QByteArray>("price");
        QTest::addColumn<std::optional<QString>>("taxId");
        QTest::addColumn<QString>("notice");
        const std::optional<QString> walkIn;
        const QString none;
        const QString overLimit = QStringLiteral(
            "Esta venta supera el límite de la factura simplificada (€400.00): elija un cliente con NIF.");
        QTest::newRow("tax details incomplete")
            << QByteArray(R"(["legal_name","tax_id"])") << 400 << QByteArray("10") << walkIn
            << QStringLiteral("No se puede facturar hasta completar los datos fiscales del taller. Falta: Razón social "
                              "o nombre, NIF.");
        QTest::newRow("over the limit, walk-in")
            << QByteArray("[]") << 400 << QByteArray("400.01") << walkIn << overLimit;
        QTest::newRow("over the limit, client without tax id")
            << QByteArray("[]") << 400 << QByteArray("450") << std::optional<QString>(QStringLiteral("  "))
            << overLimit;
        QTest::newRow("at the limit") << QByteArray("[]") << 400 << QByteArray("400") << walkIn << none;
        QTest::newRow("over the limit, client with tax id")
            << QByteArray("[]") << 400 << QByteArray("450") << std::optional<QString>(QStringLiteral("B12345674"))
            << none;
        QTest::newRow("within the retail limit") << QByteArray("[]") << 3000 << QByteArray("2999.99") << walkIn << none;
    }

    void aPaidSaleIsCheckedBeforeItIsSent() {
        QFETCH(QByteArray, missing);
        QFETCH(int, limit);
        QFETCH(QByteArray, price);
        QFETCH(std::optional<QString>, taxId);
        QFETCH(QString, notice);
        BackendFixture fixture;
        Payment payment(fixture, workshopJson(missing, limit), price, taxId);
        QCOMPARE(payment.notice(), notice);
        payment.press("confirmPayment");
        if (notice.isEmpty()) {
            QTRY_VERIFY(qobject_cast<SaleSuccessScreen*>(payment.navigator->topPage()));
            QCOMPARE(fixture.backend().requestsTo("POST", "/sales").size(), 1);
            return;
        }
        // Said again where the cashier looks, the way out focused, and nothing sent or kept.
        QTRY_COMPARE(fixture.messages().texts(), QStringList{notice});
        QCOMPARE(QApplication::focusWidget(), payment.screen->invoiceNotice()->actionButton());
        QTest::qWait(50);
        QVERIFY(fixture.backend().requestsTo("POST", "/sales").isEmpty());
        QCOMPARE(payment.navigator->topPage(), payment.screen);
    }

    void anAlbaranIsNotHeldBack() {
        BackendFixture fixture;
        Payment payment(fixture, workshopJson(R"(["legal_name"])", 400), "500", std::nullopt);
        QVERIFY(!payment.notice().isEmpty());
        payment.press("saveAsSlip");
        QTRY_VERIFY(qobject_cast<SaleSuccessScreen*>(payment.navigator->topPage()));
        const QList<FakeRequest> sent = fixture.backend().requestsTo("POST", "/sales");
        QCOMPARE(sent.size(), 1);
        QVERIFY(sent.first().body.contains(R"("status":"PENDING")"));
    }

    void savedTaxDetailsLeadBackToAPaymentThatGoesThrough() {
        BackendFixture fixture;
        Payment payment(fixture, workshopJson(R"(["street"])", 400), "10", std::nullopt);
        fixture.backend().on("PATCH", "/workshops/w1",
                             FakeResponse::json(200, R"({"id":"w1","name":"Taller Norte","currency":"EUR","vat":21,)"
                                                     R"("seller_missing":[],"simplified_invoice_limit":400})"));
        payment.screen->invoiceNotice()->actionButton()->click();
        QTRY_VERIFY(qobject_cast<SellerFormScreen*>(payment.navigator->topPage()));
        auto* sellerForm = qobject_cast<SellerFormScreen*>(payment.navigator->topPage());
        QTRY_VERIFY(sellerForm->form());
        const QList<std::pair<QString, QString>> typed{
            {"legal_name", "Taller Norte SL"}, {"tax_id", "B12345674"}, {"street", "Calle Mayor 1"},
            {"postal_code", "24001"},          {"town", "León"},        {"province", "León"}};
        for (const auto& [key, text] : typed)
            sellerForm->form()->controllers().value(key)->setText(text);
        sellerForm->form()->submit();
        QTRY_COMPARE(payment.navigator->topPage(), payment.screen);
        QCOMPARE(fixture.backend().requestsTo("PATCH", "/workshops/w1").size(), 1);
        QCOMPARE(payment.notice(), QString());
        payment.press("confirmPayment");
        QTRY_COMPARE(fixture.backend().requestsTo("POST", "/sales").size(), 1);
    }

    void anotherClientWithATaxIdLiftsTheLimit() {
        BackendFixture fixture;
        fixture.backend().on(
            "GET", "/clients",
            FakeResponse::json(200, R"({"data":[{"id":"c7","name":"Talleres Sur SL","workshop_id":"w1",)"
                                    R"("tin":"B12345674"}],"pagination":{"totalPages":1,"currentPage":1}})"));
        Payment payment(fixture, workshopJson("[]", 400), "450", std::nullopt);
        QCOMPARE(payment.screen->invoiceNotice()->actionButton()->text(), QStringLiteral("Elegir cliente"));
        payment.screen->invoiceNotice()->actionButton()->click();
        QTRY_VERIFY(qobject_cast<SelectClientScreen*>(payment.navigator->topPage()));
        auto* choice = qobject_cast<SelectClientScreen*>(payment.navigator->topPage());
        QTRY_COMPARE(choice->items().size(), 1);
        // No walk-in choice here: it would not lift the limit.
        QVERIFY(!choice->findChild<QWidget*>(QStringLiteral("spotClientButton"))->isVisible());
        choice->onClientSelected(choice->items().first());
        QTRY_COMPARE(payment.navigator->topPage(), payment.screen);
        QCOMPARE(payment.screen->flowArgs().clientId, QStringLiteral("c7"));
        QCOMPARE(payment.notice(), QString());
        payment.press("confirmPayment");
        QTRY_COMPARE(fixture.backend().requestsTo("POST", "/sales").size(), 1);
        QVERIFY(fixture.backend().requestsTo("POST", "/sales").first().body.contains(R"("client_id":"c7")"));
    }
};

QTEST_MAIN(PaymentInvoiceChecksTest)
#include "test_payment_invoice_checks.moc"
