// The sale details against the fake backend: what each invoice state shows and offers (the sale's document, its
// invoice number, kind and billing record), a price the till changed beside the catalogue's, what each action asks
// and sends, the dialogs dismissed, the busy layer, and the reload after a change that failed half-way, so the
// screen never keeps showing a state the backend no longer holds.

#include "app/backend_fixture.h"
#include "l10n/app_localizations_resolver.h"
#include "navigation/app_routes.h"
#include "navigation/section_navigator.h"
#include "state/account_config_state.h"
#include "state/navigation_state.h"
#include "state/state_registry.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/dialogs/text_input_dialog.h"
#include "ui/components/feedback/action_notice.h"
#include "ui/screens/invoices/invoice_pdf_screen.h"
#include "ui/screens/sales/info_row.h"
#include "ui/screens/sales/sale_details_screen.h"
#include "ui/screens/sales/sale_invoice_status_card.h"
#include "ui/screens/sales/sales_route_names.h"
#include "ui/screens/settings/seller_form_screen.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Builds the GET /sales/s1 body: sale s1 of workshop w1, PAID, 12.5 EUR, two items and the given
// invoices. By default notes are padded with spaces and the method is CASH. Tests swap pieces with
// replace(), so the literal fragments they search for must stay exactly as written here. The
// second item has an empty UPC and no subtotal field.
QByteArray details(const QByteArray& invoices, const QByteArray& notes = R"("  entregar en mano  ")",
                   const QByteArray& method = R"("CASH")") {
    return R"({"sale":{"id":"s1","client_id":null,"workshop_id":"w1","status":"PAID","total_amount":12.5,)"
           R"("currency":"EUR","payment_method":)" +
           method + R"(,"notes":)" + notes +
           R"(},"items":[{"item_name":"Tuerca M8","item_upc":"8410001","quantity":2,"price":2.5,"subtotal":5},)"
           R"({"item_name":"Llave fija","item_upc":"","quantity":1,"price":7.5}],)"
           R"("invoices":)" +
           invoices + R"(,"date":"2025-03-05T10:00:00","client_name":"Ana Ruiz"})";
}

// No invoices: the sale is offered both "Generar factura" and "Generar albarán".
const QByteArray kNone = "[]";
// First invoice FINAL, shown as "Factura".
const QByteArray kFinal = R"([{"id":"i1","type":"STANDARD","status":"FINAL"}])";
// First invoice PRELIMINAR, shown as "Albarán", with notes editable.
const QByteArray kPreliminary = R"([{"id":"i1","type":"STANDARD","status":"PRELIMINAR"}])";
// A status that is neither FINAL nor PRELIMINAR; the screen offers the same actions as with no
// invoice, but those actions PATCH the existing invoice instead of POSTing.
const QByteArray kOther = R"([{"id":"i1","type":"STANDARD","status":"VOID"}])";

// The sale details screen on the Sales section's stack, loaded.
struct Details {
    // Stores a session with selected workshop w1 and waits until the account configuration is
    // ready. It then selects the section and builds its page with the same index's navigator key,
    // inside a window that is shown so that visibility and dialogs behave as on screen. The sale
    // answer is enqueued, so it serves only the first load; each test registers the answers for
    // what follows.
    Details(BackendFixture& fixture, const QByteArray& first) : m_fixture(fixture) {
        fixture.storeSession();
        fixture.store().set(QStringLiteral("selected_workshop_id"), QStringLiteral("w1"));
        QTRY_VERIFY(StateRegistry::instance().get<AccountConfigState>().isReady());
        NavigationState& navigation = StateRegistry::instance().get<NavigationState>();
        navigation.selectDestination(3);
        navigator = AppRoutes::buildPage(3, navigation.navigatorKey(3));
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(navigator);
        window.resize(800, 900);
        window.show();
        fixture.backend().enqueue("GET", "/sales/s1", FakeResponse::json(200, first));
        // Pushes the details route for sale s1 and waits until the sale has loaded.
        navigator->push(SalesRouteNames::details, std::make_shared<const BaseArgs>("Detalles de venta", "s1"));
        screen = qobject_cast<SaleDetailsScreen*>(navigator->topPage());
        QTRY_VERIFY(screen->saleDetails());
        // Clears the initial load so that reloads() and sent() count only what the test's own
        // actions cause.
        fixture.backend().clearRequests();
    }

    QString status() const { return screen->statusCard()->statusText(); }
    // The status card's button labels, in card order; tests compare them as ordered lists.
    QStringList buttons() const {
        QStringList labels;
        for (AppButton* button : screen->statusCard()->buttons())
            labels.append(button->text());
        return labels;
    }
    // First button with that label, or nullptr; press() turns nullptr into a test failure that
    // names the label.
    AppButton* button(const QString& label) const {
        for (AppButton* button : screen->statusCard()->buttons())
            if (button->text() == label)
                return button;
        return nullptr;
    }
    // Presses the action and answers its confirmation: "Confirmar", "Cancelar", or closed another way (none).
    void press(const QString& label, std::optional<bool> answer) {
        // Clicks the action, waits for a dialog, then rejects it when there is no answer, or
        // clicks the button whose text matches the answer.
        AppButton* action = button(label);
        QVERIFY2(action, qPrintable(label));
        action->click();
        QDialog* dialog = nullptr;
        // The double parentheses mark an intended assignment; the retry loop repeats it until a
        // dialog is open.
        QTRY_VERIFY((dialog = openDialog()));
        // nullopt stands for closing the dialog without choosing a button, like Escape.
        if (!answer) {
            dialog->reject();
            return;
        }
        // true clicks "Confirmar" and false clicks "Cancelar"; if the dialog has no button with
        // that text, the test fails.
        const QString text = *answer ? QStringLiteral("Confirmar") : QStringLiteral("Cancelar");
        for (QAbstractButton* choice : dialog->findChildren<QAbstractButton*>())
            if (choice->text() == text) {
                choice->click();
                return;
            }
        QFAIL("no such answer in the dialog");
    }
    // Looks first among top-level windows and then among dialogs parented inside the window, and
    // returns the first visible one or nullptr.
    QDialog* openDialog() const {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
                return dialog;
        for (QDialog* dialog : window.findChildren<QDialog*>())
            if (dialog->isVisible())
                return dialog;
        return nullptr;
    }
    // Writes each non-GET request as "METHOD path?query body", trimmed so that an empty body
    // leaves no trailing space. For example, a POST to /invoices/s1 with query
    // invoiceType=STANDARD and no body gives "POST /invoices/s1?invoiceType=STANDARD".
    QStringList sent() const {
        QStringList lines;
        for (const FakeRequest& request : m_fixture.backend().requests())
            if (request.method != "GET")
                lines.append(QString::fromLatin1(request.method + ' ' + request.path +
                                                 (request.hasQuery ? '?' + request.query : QByteArray()) + ' ' +
                                                 request.body)
                                 .trimmed());
        return lines;
    }
    // GETs of the sale since the last clearRequests, so after the constructor this counts reloads
    // only.
    int reloads() const { return m_fixture.backend().requestsTo("GET", "/sales/s1").size(); }

    // A reference: the fixture must outlive Details. Each test declares the fixture first, so it
    // is destroyed last.
    BackendFixture& m_fixture;
    // Parent of the layout and the navigator, so they are destroyed with it.
    QWidget window;
    SectionNavigator* navigator;
    SaleDetailsScreen* screen;
};

// Every InfoRow under the screen in findChildren order, written as "caption = value".
QStringList infoRows(SaleDetailsScreen* screen) {
    QStringList rows;
    for (InfoRow* row : screen->findChildren<InfoRow*>())
        rows.append(row->caption() + QStringLiteral(" = ") + row->value());
    return rows;
}

// Texts of every label under parent with that object name, in findChildren order.
QStringList texts(QWidget* parent, const QString& objectName) {
    QStringList shown;
    for (QLabel* label : parent->findChildren<QLabel*>(objectName))
        shown.append(label->text());
    return shown;
}

} // namespace

class SaleDetailsScreenTest final : public QObject {
    Q_OBJECT

private slots:
    // Resets the locale after each test, so a test that switches to English does not leave later
    // Spanish checks in English.
    void cleanup() { AppLocalizationsResolver::setCurrentLocale(std::nullopt); }

    // Each row gives the invoices list, the status text and the buttons expected. The last row
    // shows that only the first invoice decides: FINAL and then PRELIMINAR reads as "Factura".
    void stateAndActions_data() {
        QTest::addColumn<QByteArray>("invoices");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("final") << kFinal << "Factura" << QStringList{"Ver PDF de factura", "Desfacturar"};
        QTest::newRow("preliminary") << kPreliminary << "Albarán"
                                     << QStringList{"Ver PDF de factura", "Editar notas", "Refacturar"};
        QTest::newRow("none") << kNone << "Albarán" << QStringList{"Generar factura", "Generar albarán"};
        QTest::newRow("other status") << kOther << "Albarán" << QStringList{"Generar factura", "Generar albarán"};
        QTest::newRow("only the first counts") << QByteArray(R"([{"id":"i1","type":"S","status":"FINAL"},)"
                                                             R"({"id":"i2","type":"S","status":"PRELIMINAR"}])")
                                               << "Factura" << QStringList{"Ver PDF de factura", "Desfacturar"};
    }
    // The constructor loads the sale, so the card is checked right after it without further
    // waiting.
    void stateAndActions() {
        QFETCH(QByteArray, invoices);
        QFETCH(QString, status);
        QFETCH(QStringList, buttons);
        BackendFixture fixture;
        Details view(fixture, details(invoices));
        QCOMPARE(view.status(), status);
        QCOMPARE(view.buttons(), buttons);
    }

    // Rows for number, kind and billing record appear only for the values the invoice carries;
    // null kind or record drop their rows. A cancelled sale shows no rows and no actions, and a
    // refunded one keeps only the PDF.
    void invoiceNumberKindAndRecord_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("full invoice issued")
            << details(R"([{"id":"i1","type":"STANDARD","status":"FINAL","kind":"F1",)"
                       R"("series_number":"F2026-000001","record_state":"ISSUED"}])")
            << "Factura"
            << QStringList{"Número = F2026-000001", "Tipo de factura = Factura", "Registro de facturación = Emitido"}
            << QStringList{"Ver PDF de factura", "Desfacturar"};
        QTest::newRow("simplified invoice issued")
            << details(R"([{"id":"i1","type":"STANDARD","status":"FINAL","kind":"F2",)"
                       R"("series_number":"T2026-000003","record_state":"ISSUED"}])")
            << "Factura simplificada"
            << QStringList{"Número = T2026-000003", "Tipo de factura = Factura simplificada",
                           "Registro de facturación = Emitido"}
            << QStringList{"Ver PDF de factura", "Desfacturar"};
        // The cancelled number stays, marked cancelled; the sale may be invoiced anew.
        QTest::newRow("turned back") << details(R"([{"id":"i1","type":"STANDARD","status":"PRELIMINAR","kind":"F1",)"
                                                R"("series_number":"F2026-000001","record_state":"CANCELLED"}])")
                                     << "Anulada"
                                     << QStringList{"Número = F2026-000001", "Tipo de factura = Factura",
                                                    "Registro de facturación = Anulado"}
                                     << QStringList{"Ver PDF de factura", "Editar notas", "Refacturar"};
        QTest::newRow("old invoice without kind or record")
            << details(R"([{"id":"i1","type":"STANDARD","status":"FINAL","kind":null,)"
                       R"("series_number":"2024-0007","record_state":null}])")
            << "Factura" << QStringList{"Número = 2024-0007"} << QStringList{"Ver PDF de factura", "Desfacturar"};
        QTest::newRow("preliminary, never issued")
            << details(R"([{"id":"i1","type":"STANDARD","status":"PRELIMINAR","kind":null,)"
                       R"("series_number":null,"record_state":null}])")
            << "Albarán" << QStringList{} << QStringList{"Ver PDF de factura", "Editar notas", "Refacturar"};
        // Replacing the sale status, not the invoice's, leaves no invoice rows and no buttons.
        QTest::newRow("cancelled sale") << details(kNone).replace(R"("status":"PAID")", R"("status":"CANCELLED")")
                                        << "Anulada" << QStringList{} << QStringList{};
        QTest::newRow("refunded sale with its invoice")
            << details(R"([{"id":"i1","type":"STANDARD","status":"FINAL","kind":"F1",)"
                       R"("series_number":"F2026-000004","record_state":"ISSUED"}])")
                   .replace(R"("status":"PAID")", R"("status":"REFUNDED")")
            << "Factura"
            << QStringList{"Número = F2026-000004", "Tipo de factura = Factura", "Registro de facturación = Emitido"}
            << QStringList{"Ver PDF de factura"};
    }
    // For each invoice row, the accessible name reads "caption: value", while the list compared
    // uses " = ".
    void invoiceNumberKindAndRecord() {
        QFETCH(QByteArray, body);
        QFETCH(QString, status);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, buttons);
        BackendFixture fixture;
        Details view(fixture, body);
        QCOMPARE(view.status(), status);
        QStringList shown;
        for (InfoRow* row : view.screen->statusCard()->invoiceRows()) {
            shown.append(row->caption() + QStringLiteral(" = ") + row->value());
            QCOMPARE(row->accessibleName(), row->caption() + QStringLiteral(": ") + row->value());
        }
        QCOMPARE(shown, rows);
        QCOMPARE(view.buttons(), buttons);
        // The status label's accessible name prefixes the state with "Estado de la factura: ".
        QCOMPARE(view.screen->statusCard()->findChild<QLabel*>("saleInvoiceStatus")->accessibleName(),
                 QStringLiteral("Estado de la factura: ") + status);
    }

    // The same cancelled simplified invoice as in the Spanish rows, checked in English.
    void invoiceRowsInEnglish() {
        AppLocalizationsResolver::setCurrentLocale(AppLocale::enUS());
        BackendFixture fixture;
        Details view(fixture, details(R"([{"id":"i1","type":"STANDARD","status":"PRELIMINAR","kind":"F2",)"
                                      R"("series_number":"T2026-000001","record_state":"CANCELLED"}])"));
        QCOMPARE(view.status(), QStringLiteral("Cancelled"));
        QStringList shown;
        for (InfoRow* row : view.screen->statusCard()->invoiceRows())
            shown.append(row->caption() + QStringLiteral(" = ") + row->value());
        QCOMPARE(shown, (QStringList{"Number = T2026-000001", "Invoice kind = Simplified invoice",
                                     "Billing record = Cancelled"}));
    }

    // Only the first item's price is overridden. Its catalogue price appears once, and only its
    // price label gets an accessible name that joins both prices; the second, not overridden, has
    // an empty name.
    void changedPriceShowsTheCatalogues() {
        BackendFixture fixture;
        QByteArray body = details(kFinal);
        body.replace(R"("price":2.5,"subtotal":5})",
                     R"("price":2.5,"subtotal":5,"catalog_price":3,"price_overridden":true})");
        body.replace(R"("price":7.5})", R"("price":7.5,"catalog_price":7.5,"price_overridden":false})");
        Details view(fixture, body);
        QCOMPARE(texts(view.screen, "saleItemCatalogPrice"), QStringList{"Precio de catálogo: €3.00"});
        const QList<QLabel*> prices = view.screen->findChildren<QLabel*>("saleItemPrice");
        QCOMPARE(prices.at(0)->accessibleName(), QStringLiteral("Precio: €2.50, Precio de catálogo: €3.00"));
        QCOMPARE(prices.at(1)->accessibleName(), QString());
    }

    // The date 2025-03-05 shows as day/month/year, 5/3/2025. The notes lose their padding. The
    // second item has no subtotal field, yet shows €7.50, matching 1 × 7.50.
    void showsTheSalesDataLinesAndTotal() {
        BackendFixture fixture;
        Details view(fixture, details(kFinal));
        QCOMPARE(infoRows(view.screen),
                 (QStringList{"Fecha = 5/3/2025", "Notas = entregar en mano", "Nombre del cliente = Ana Ruiz",
                              "Importe total = €12.50", "Forma de pago = Efectivo", "Estado = Pagada"}));
        QCOMPARE(texts(view.screen, "saleItemName"), (QStringList{"Tuerca M8", "Llave fija"}));
        // The second line's UPC is empty: no UPC line.
        QCOMPARE(texts(view.screen, "saleItemUpc"), QStringList{"Código de barras: 8410001"});
        QCOMPARE(texts(view.screen, "saleItemQuantity"), (QStringList{"Cant.: 2", "Cant.: 1"}));
        QCOMPARE(texts(view.screen, "saleItemPrice"), (QStringList{"Precio: €2.50", "Precio: €7.50"}));
        QCOMPARE(texts(view.screen, "saleItemSubtotal"), (QStringList{"Subtotal: €5.00", "Subtotal: €7.50"}));
        QCOMPARE(texts(view.screen, "saleTotalAmount"), QStringList{"€12.50"});
    }

    // Notes null, method CHEQUE, no date and no client name. The items replace moves the two items
    // under an extra key, so "items" is empty and the JSON stays valid.
    void missingValuesInEnglish() {
        AppLocalizationsResolver::setCurrentLocale(AppLocale::enUS());
        BackendFixture fixture;
        QByteArray body = details(kNone, "null", R"("CHEQUE")");
        body.replace(R"("date":"2025-03-05T10:00:00","client_name":"Ana Ruiz")", R"("date":null)");
        body.replace(R"("items":[)", R"("items":[],"unused":[)");
        Details view(fixture, body);
        // Missing date and notes read "N/A", and a missing client reads "No Client".
        QCOMPARE(infoRows(view.screen),
                 (QStringList{"Date = N/A", "Notes = N/A", "Client Name = No Client", "Total Amount = €12.50",
                              "Payment Method = Cheque", "Status = Paid"}));
        QCOMPARE(texts(view.screen, "saleNoItems"), QStringList{"No items found"});
        QCOMPARE(view.buttons(), (QStringList{"Generate Invoice", "Generate Preliminary Invoice"}));
    }

    // Each row gives the invoices list, the action, the requests expected and the success message.
    // A sale without an invoice has one created by POST first; with an existing one, only a PATCH
    // of its status is sent. Making it final sends FINAL after the POST.
    void actionsSendWhatTheStateNeeds_data() {
        QTest::addColumn<QByteArray>("invoices");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("message");
        QTest::newRow("final invoice for a sale without one")
            << kNone << "Generar factura"
            << QStringList{"POST /invoices/s1?invoiceType=STANDARD", R"(PATCH /invoices/s1 {"status":"FINAL"})"}
            << "Factura generada correctamente";
        QTest::newRow("final invoice over another status")
            << kOther << "Generar factura" << QStringList{R"(PATCH /invoices/s1 {"status":"FINAL"})"}
            << "Factura generada correctamente";
        QTest::newRow("albarán for a sale without invoice")
            << kNone << "Generar albarán" << QStringList{"POST /invoices/s1?invoiceType=STANDARD"}
            << "Albarán generado correctamente";
        QTest::newRow("albarán over another status")
            << kOther << "Generar albarán" << QStringList{R"(PATCH /invoices/s1 {"status":"PRELIMINAR"})"}
            << "Albarán generado correctamente";
        QTest::newRow("un-invoice") << kFinal << "Desfacturar"
                                    << QStringList{R"(PATCH /invoices/s1 {"status":"PRELIMINAR"})"}
                                    << "Factura convertida en albarán correctamente";
        QTest::newRow("invoice again") << kPreliminary << "Refacturar"
                                       << QStringList{R"(PATCH /invoices/s1 {"status":"FINAL"})"}
                                       << "Factura regenerada correctamente";
    }
    void actionsSendWhatTheStateNeeds() {
        QFETCH(QByteArray, invoices);
        QFETCH(QString, action);
        QFETCH(QStringList, sent);
        QFETCH(QString, message);
        BackendFixture fixture;
        Details view(fixture, details(invoices));
        // on() answers every later request; the reload returns a final invoice whatever the
        // action.
        fixture.backend().on("POST", "/invoices/s1", FakeResponse::json(201, "{}"));
        fixture.backend().on("PATCH", "/invoices/s1", FakeResponse::json(200, "{}"));
        fixture.backend().on("GET", "/sales/s1", FakeResponse::json(200, details(kFinal)));
        view.press(action, true);
        // Waits for the single reload, which follows the requests the action sends, before
        // checking them and the message.
        QTRY_COMPARE(view.reloads(), 1);
        QCOMPARE(view.sent(), sent);
        QCOMPARE(fixture.messages().texts(), QStringList{message});
        // The reloaded sale replaces the old one without a loading view.
        QTRY_COMPARE(view.status(), QStringLiteral("Factura"));
        QCOMPARE(view.screen->body(), FetchScreen::Body::content);
        QVERIFY(!view.screen->isBusy());
    }

    // The dialog's title may be the window title or a label, so either is accepted; the question
    // also warns that stock is restored.
    void confirmationAsksAndTitlesTheAction() {
        BackendFixture fixture;
        Details view(fixture, details(kFinal));
        view.button("Desfacturar")->click();
        QDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = view.openDialog()));
        QStringList shown;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            shown.append(label->text());
        QVERIFY2(dialog->windowTitle() == "Desfacturar" || shown.contains("Desfacturar"), qPrintable(shown.join(u'|')));
        QVERIFY(shown.contains("¿Está seguro de que desea desfacturar? Esto restaurará el stock."));
        dialog->reject();
    }

    // false clicks "Cancelar" and an empty optional closes the dialog another way; neither may
    // send anything.
    void notConfirmingSendsNothing_data() {
        QTest::addColumn<std::optional<bool>>("answer");
        QTest::newRow("dismissed") << std::optional<bool>(false);
        QTest::newRow("closed otherwise") << std::optional<bool>();
    }
    void notConfirmingSendsNothing() {
        QFETCH(std::optional<bool>, answer);
        BackendFixture fixture;
        Details view(fixture, details(kNone));
        view.press(QStringLiteral("Generar factura"), answer);
        // After the dialog has gone, qWait(0) lets pending events run, so any request the
        // dismissal started would already be counted.
        QTRY_VERIFY(!view.openDialog());
        QTest::qWait(0);
        QCOMPARE(view.sent(), QStringList());
        QCOMPARE(view.reloads(), 0);
        QVERIFY(!view.screen->isBusy());
    }

    // Typed text is trimmed before it is sent, text made only of spaces sends null, and dismissing
    // sends nothing.
    void editingNotes_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("new notes, trimmed")
            << "  pagado en caja " << true << QStringList{R"(PATCH /sales/s1 {"notes":"pagado en caja"})"};
        QTest::newRow("emptied clears them") << "   " << true << QStringList{R"(PATCH /sales/s1 {"notes":null})"};
        QTest::newRow("dismissed") << "nada" << false << QStringList{};
    }
    void editingNotes() {
        QFETCH(QString, typed);
        QFETCH(bool, confirm);
        QFETCH(QStringList, sent);
        BackendFixture fixture;
        Details view(fixture, details(kPreliminary));
        fixture.backend().on("PATCH", "/sales/s1", FakeResponse::json(200, "{}"));
        fixture.backend().on("GET", "/sales/s1", FakeResponse::json(200, details(kPreliminary)));
        view.button("Editar notas")->click();
        TextInputDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = view.window.findChild<TextInputDialog*>()));
        // The dialog opens on the stored notes exactly, spaces included.
        QCOMPARE(dialog->text(), QStringLiteral("  entregar en mano  "));
        QCOMPARE(dialog->findChild<QPlainTextEdit*>()->placeholderText(),
                 QStringLiteral("Notas opcionales que se muestran en la factura"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Editar notas"));
        dialog->setText(typed);
        confirm ? dialog->confirm() : dialog->dismiss();
        if (confirm) {
            QTRY_COMPARE(view.reloads(), 1);
            QCOMPARE(fixture.messages().texts(), QStringList{"Notas actualizadas correctamente"});
        } else {
            // When dismissed, the test waits until the dialog has gone and pending events have run
            // before checking that nothing was sent.
            QTRY_VERIFY(!view.window.findChild<TextInputDialog*>());
            QTest::qWait(0);
        }
        QCOMPARE(view.sent(), sent);
    }

    void failedHalfWayShowsWhatTheBackendHolds() {
        // The invoice is created, making it final fails: the screen must not go on saying "not invoiced".
        BackendFixture fixture;
        // With no invoice, "Generar factura" first POSTs and then PATCHes the status; here the
        // PATCH fails with 409.
        Details view(fixture, details(kNone));
        fixture.backend().on("POST", "/invoices/s1", FakeResponse::json(201, "{}"));
        fixture.backend().on("PATCH", "/invoices/s1", FakeResponse::json(409, R"({"message":"sin stock"})"));
        // The reload reports the invoice now PRELIMINAR, as the backend holds it after the POST.
        fixture.backend().on("GET", "/sales/s1", FakeResponse::json(200, details(kPreliminary)));
        view.press(QStringLiteral("Generar factura"), true);
        QTRY_COMPARE(view.reloads(), 1);
        // Only the status message is shown, with its update prefix and the backend's text.
        QCOMPARE(fixture.messages().texts(), QStringList{"Error al actualizar factura: sin stock"});
        // A preliminary invoice is an albarán as well: the actions, not the word, show that the reload has landed.
        QTRY_COMPARE(view.buttons(), (QStringList{"Ver PDF de factura", "Editar notas", "Refacturar"}));
        QCOMPARE(view.status(), QStringLiteral("Albarán"));
        QVERIFY(!view.screen->isBusy());

        // Pressed again, the action that now fits sends only the status.
        fixture.backend().clearRequests();
        fixture.backend().on("PATCH", "/invoices/s1", FakeResponse::json(200, "{}"));
        fixture.backend().on("GET", "/sales/s1", FakeResponse::json(200, details(kFinal)));
        view.press(QStringLiteral("Refacturar"), true);
        QTRY_COMPARE(view.status(), QStringLiteral("Factura"));
        // The preliminary invoice already exists, so the second try sends no POST.
        QCOMPARE(view.sent(), QStringList{R"(PATCH /invoices/s1 {"status":"FINAL"})"});
    }

    // The PATCH is refused with 422 for a missing tax_id, and /workshops reports it as missing for
    // w1. After the reload, the seller notice appears, naming the field in Spanish, and its button
    // opens the seller form.
    void anIssueRefusedForTheTaxDetailsOffersTheirForm() {
        BackendFixture fixture;
        Details view(fixture, details(kPreliminary));
        fixture.backend().on("PATCH", "/invoices/s1",
                             FakeResponse::json(422, R"({"message":"An invoice can not be issued until the seller )"
                                                     R"(identity is complete; missing: tax_id"})"));
        fixture.backend().on("GET", "/workshops",
                             FakeResponse::json(200,
                                                R"([{"id":"w1","name":"Norte","currency":"EUR",)"
                                                R"("seller_missing":["tax_id"],"simplified_invoice_limit":400}])"));
        fixture.backend().on("GET", "/sales/s1", FakeResponse::json(200, details(kPreliminary)));
        // The notice is hidden before the failure.
        QVERIFY(!view.screen->sellerNotice()->isVisible());
        view.press(QStringLiteral("Refacturar"), true);
        QTRY_COMPARE(view.reloads(), 1);
        // The backend's own words, and what is missing in the user's.
        QCOMPARE(fixture.messages().texts(), QStringList{"Error al actualizar factura: An invoice can not be issued "
                                                         "until the seller identity is complete; missing: tax_id"});
        QTRY_VERIFY(view.screen->sellerNotice() && view.screen->sellerNotice()->isVisible());
        QCOMPARE(view.screen->sellerNotice()->message(),
                 QStringLiteral("No se puede facturar hasta completar los datos fiscales del taller. Falta: NIF."));
        view.screen->sellerNotice()->actionButton()->click();
        // The action pushes the seller form onto the same navigator; the test waits until the form
        // has loaded.
        QTRY_VERIFY(qobject_cast<SellerFormScreen*>(view.navigator->topPage()));
        auto* form = qobject_cast<SellerFormScreen*>(view.navigator->topPage());
        QTRY_VERIFY(form->form());
    }

    // The POST fails, so no status PATCH follows. The message carries the create prefix, and after
    // the reload the sale still reads "Albarán".
    void creationFailingSendsNoStatus() {
        BackendFixture fixture;
        Details view(fixture, details(kNone));
        fixture.backend().on("POST", "/invoices/s1", FakeResponse::json(500, R"({"message":"caído"})"));
        fixture.backend().on("GET", "/sales/s1", FakeResponse::json(200, details(kNone)));
        view.press(QStringLiteral("Generar factura"), true);
        QTRY_COMPARE(view.reloads(), 1);
        QCOMPARE(view.sent(), QStringList{"POST /invoices/s1?invoiceType=STANDARD"});
        QCOMPARE(fixture.messages().texts(), QStringList{"Error al crear factura: caído"});
        QCOMPARE(view.status(), QStringLiteral("Albarán"));
    }

    // The PATCH answer is delayed 300 ms so the screen stays busy long enough to try a second
    // change.
    void busyWhileAChangeRuns() {
        BackendFixture fixture;
        Details view(fixture, details(kFinal));
        fixture.backend().on("PATCH", "/invoices/s1",
                             FakeResponse::json(200, "{}").after(std::chrono::milliseconds(300)));
        fixture.backend().on("GET", "/sales/s1", FakeResponse::json(200, details(kPreliminary)));
        view.press(QStringLiteral("Desfacturar"), true);
        QTRY_VERIFY(view.screen->isBusy());
        // A second change cannot start meanwhile.
        QCoro::Task<> second = view.screen->toggleInvoiceStatus();
        QVERIFY(!view.openDialog());
        QTRY_VERIFY(!view.screen->isBusy());
        QTRY_COMPARE(view.status(), QStringLiteral("Albarán"));
        QCOMPARE(view.sent().size(), 1);
    }

    // The screen is built on its own, without the navigator. A 404 leaves the "No sale found"
    // label and the message, with no fetch error view.
    void loadFailureShowsNoSale() {
        AppLocalizationsResolver::setCurrentLocale(AppLocale::enUS());
        BackendFixture fixture;
        fixture.storeSession();
        fixture.store().set(QStringLiteral("selected_workshop_id"), QStringLiteral("w1"));
        QTRY_VERIFY(StateRegistry::instance().get<AccountConfigState>().isReady());
        fixture.backend().on("GET", "/sales/s9", FakeResponse::json(404, R"({"message":"Sale not found"})"));
        SaleDetailsScreen screen(std::make_shared<const BaseArgs>("Sale details", "s9"));
        screen.resize(800, 600);
        screen.show();
        QLabel* none = nullptr;
        QTRY_VERIFY((none = screen.findChild<QLabel*>("saleNotFound")));
        QCOMPARE(none->text(), QStringLiteral("No sale found"));
        QCOMPARE(fixture.messages().texts(), QStringList{"Failed to fetch sale: Sale not found"});
        QVERIFY(!screen.findChild<QWidget*>("fetchErrorView"));
    }

    // Opening the PDF pushes its screen with a back action. It fetches the stored PDF with a GET
    // and sends no POST to create one.
    void viewPdfOpensTheStoredInvoice() {
        BackendFixture fixture;
        Details view(fixture, details(kFinal));
        view.button("Ver PDF de factura")->click();
        auto* pdf = qobject_cast<InvoicePdfScreen*>(view.navigator->topPage());
        QVERIFY(pdf);
        QCOMPARE(pdf->buildScreenConfig(), (ScreenConfig{"PDF de factura", AppBarLeadingAction::back}));
        QTRY_COMPARE(fixture.backend().requestsTo("GET", "/invoices/s1/pdf").size(), 1);
        QVERIFY(fixture.backend().requestsTo("POST", "/invoices/s1/pdf").isEmpty());
    }
};

QTEST_MAIN(SaleDetailsScreenTest)
#include "test_sale_details_screen.moc"
