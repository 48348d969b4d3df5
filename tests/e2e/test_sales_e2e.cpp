// The Sales section against a real tallyvane-server: the list with each document chip, a paid sale's invoice
// reverted to preliminary (its stock comes back, its number stays cancelled, and the list says so), its notes
// edited, made final again under a new number (the stock falls once) and its PDF read, and a final invoice
// generated for an albarán, each through the screens a person uses.

#include "app/end_to_end_fixture.h"
#include "app/recording_message_anchor.h"
#include "navigation/app_routes.h"
#include "navigation/section_navigator.h"
#include "services/api/inventory_service.h"
#include "services/api/sale_service.h"
#include "services/api/workshop_service.h"
#include "state/account_config_state.h"
#include "state/navigation_state.h"
#include "state/state_registry.h"
#include "ui/components/cards/app_card.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/dialogs/text_input_dialog.h"
#include "ui/components/tables/searchable_table.h"
#include "ui/screens/generic/action_card.h"
#include "ui/screens/generic/action_card_list.h"
#include "ui/screens/invoices/invoice_pdf_screen.h"
#include "ui/screens/invoices/pdf_viewer.h"
#include "ui/screens/sales/info_row.h"
#include "ui/screens/sales/sale_details_screen.h"
#include "ui/screens/sales/sale_invoice_status_card.h"
#include "ui/screens/sales/sales_screen.h"
#include "ui/screens/sales/view_sales_screen.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPdfDocument>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QtTest>

#include <qcorotask.h>

namespace {

template <typename T> T run(QCoro::Task<T>&& task) {
    return QCoro::waitFor(std::move(task));
}

// A number of this year's simplified invoice series, as the server gives it.
QString simplified(int number) {
    return QStringLiteral("T%1-%2").arg(QDate::currentDate().year()).arg(number, 6, 10, QLatin1Char('0'));
}

QDialog* openDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

} // namespace

class SalesEndToEnd final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY2(m_e2e.start(), qPrintable(m_e2e.failure()));
        QVERIFY2(m_e2e.signIn(), qPrintable(m_e2e.failure()));
        createShop();
    }

    void cleanupTestCase() { delete m_window; }

    void listsWithEachFilter() {
        openSection();
        auto* home = qobject_cast<SalesScreen*>(m_navigator->topPage());
        QTRY_COMPARE(home->body(), FetchScreen::Body::content);
        QTest::keyClick(home->findChild<ActionCardList*>()->cards().first()->findChild<AppCard*>(), Qt::Key_Return);
        m_list = qobject_cast<ViewSalesScreen*>(m_navigator->topPage());
        QVERIFY(m_list);
        QCOMPARE(m_list->args().title, QStringLiteral("Taller Sur"));
        QTRY_COMPARE(rowIds(), (QSet<QString>{m_paid, m_slip}));

        const QList<QPushButton*> chips = m_list->table()->chips();
        chips.at(1)->click();
        QTRY_COMPARE(rowIds(), QSet<QString>{m_paid});
        // Sold to the walk-in client: a simplified invoice.
        QCOMPARE(badgeOf(m_paid), QStringLiteral("Factura simplificada ") + simplified(1));
        chips.at(2)->click();
        QTRY_COMPARE(rowIds(), QSet<QString>{m_slip});
        QCOMPARE(badgeOf(m_slip), QStringLiteral("Albarán"));
        chips.at(3)->click();
        QTRY_VERIFY(m_list->table()->showsEmptyText());
        chips.at(0)->click();
        // Tomorrow onwards holds none of today's sales.
        m_list->onDateRangeChanged(QDate::currentDate().addDays(1), std::nullopt);
        QTRY_VERIFY(m_list->table()->showsEmptyText());
        m_list->onDateRangeChanged(std::nullopt, std::nullopt);
        QTRY_COMPARE(rowIds(), (QSet<QString>{m_paid, m_slip}));
        QCOMPARE(m_messages.texts(), QStringList());
    }

    void paidSaleRevertedEditedAndFinalAgain() {
        SaleDetailsScreen* details = openSale(m_paid);
        QVERIFY(details);
        QCOMPARE(status(details), QStringLiteral("Factura simplificada"));
        QCOMPARE(stock(), QStringLiteral("8420001=7 8420002=9"));

        press(details, QStringLiteral("Desfacturar"));
        QTRY_COMPARE(status(details), QStringLiteral("Anulada"));
        QCOMPARE(stock(), QStringLiteral("8420001=10 8420002=10"));
        QCOMPARE(invoiceRows(details),
                 (QStringList{"Número = " + simplified(1), "Tipo de factura = Factura simplificada",
                              "Registro de facturación = Anulado"}));
        // Back on the list, the row says what the details did.
        m_navigator->maybePop();
        QTRY_COMPARE(badgeOf(m_paid), QStringLiteral("Anulada ") + simplified(1));
        details = openSale(m_paid);
        QVERIFY(details);

        button(details, QStringLiteral("Editar notas"))->click();
        TextInputDialog* notes = nullptr;
        QTRY_VERIFY((notes = m_window->findChild<TextInputDialog*>()));
        notes->setText(QStringLiteral("Entregado en mano"));
        notes->confirm();
        QTRY_COMPARE(details->saleDetails()->sale.notes, QStringLiteral("Entregado en mano"));

        press(details, QStringLiteral("Refacturar"));
        QTRY_COMPARE(status(details), QStringLiteral("Factura simplificada"));
        QCOMPARE(stock(), QStringLiteral("8420001=7 8420002=9"));
        // Issued anew under the next number; the cancelled one is not issued again.
        QCOMPARE(invoiceRows(details).first(), "Número = " + simplified(2));
        QCOMPARE(m_messages.texts(),
                 (QStringList{"Factura convertida en albarán correctamente", "Notas actualizadas correctamente",
                              "Factura regenerada correctamente"}));

        button(details, QStringLiteral("Ver PDF de factura"))->click();
        auto* pdf = qobject_cast<InvoicePdfScreen*>(m_navigator->topPage());
        QVERIFY(pdf);
        QTRY_VERIFY(pdf->viewer());
        QCOMPARE(pdf->viewer()->documentName(), m_paid + QStringLiteral(".pdf"));
        QPdfDocument* document = pdf->viewer()->document();
        QCOMPARE(document->status(), QPdfDocument::Status::Ready);
        QString text;
        for (int page = 0; page < document->pageCount(); ++page)
            text += document->getAllText(page).text();
        for (const char* expected : {"Tuerca M10", "Arandela", "Entregado en mano"})
            QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(text));
        m_navigator->maybePop();
        m_navigator->maybePop();
        QTRY_COMPARE(badgeOf(m_paid), QStringLiteral("Factura simplificada ") + simplified(2));
    }

    void albaranGetsAFinalInvoice() {
        m_messages.clear();
        SaleDetailsScreen* details = openSale(m_slip);
        QVERIFY(details);
        QCOMPARE(status(details), QStringLiteral("Albarán"));
        press(details, QStringLiteral("Generar factura"));
        QTRY_COMPARE(status(details), QStringLiteral("Factura simplificada"));
        QCOMPARE(stock(), QStringLiteral("8420001=7 8420002=7"));
        QCOMPARE(m_messages.texts(), QStringList{"Factura generada correctamente"});
    }

private:
    void createShop() {
        const auto workshop = run(WorkshopService::instance().createWorkshop("Taller Sur", "EUR", 21));
        QVERIFY(workshop);
        QVERIFY(m_e2e.giveSeller(workshop->id));
        m_workshopId = workshop->id;
        const auto inventory = run(InventoryService::instance().createInventory(workshop->id, "Almacén"));
        QVERIFY(inventory);
        m_inventoryId = inventory->id;
        const QList<InventoryItem> items{
            {{}, m_inventoryId, "8420001", "Tuerca M10", 10, JsonNumber::fractional(0.2), JsonNumber::fractional(0.5)},
            {{}, m_inventoryId, "8420002", "Arandela", 10, JsonNumber::integral(1), JsonNumber::integral(2)}};
        QVERIFY(run(InventoryService::instance().purchaseItems(m_inventoryId, items)).success());
        const QHash<QString, InventoryItem> stored = storedItems();
        auto& sales = SaleService::instance();
        const auto paid =
            run(sales.createSaleFromItems(m_workshopId, std::nullopt, QStringLiteral("CARD"), "PAID", std::nullopt,
                                          {{stored.value("8420001"), 3}, {stored.value("8420002"), 1}}, "e2e-paid"));
        const auto slip = run(sales.createSaleFromItems(m_workshopId, std::nullopt, std::nullopt, "PENDING",
                                                        std::nullopt, {{stored.value("8420002"), 2}}, "e2e-slip"));
        QVERIFY(paid && slip);
        m_paid = *paid;
        m_slip = *slip;
        run(StateRegistry::instance().get<AccountConfigState>().updateSelectedWorkshop(workshop->id, workshop->name,
                                                                                       workshop->currency));
    }

    void openSection() {
        m_window = new QWidget;
        NavigationState& navigation = StateRegistry::instance().get<NavigationState>();
        navigation.selectDestination(3);
        m_navigator = AppRoutes::buildPage(3, navigation.navigatorKey(3));
        auto* layout = new QVBoxLayout(m_window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_navigator);
        m_window->resize(1280, 900);
        m_window->show();
    }

    QSet<QString> rowIds() const {
        if (m_list->body() != FetchScreen::Body::content)
            return {};
        QSet<QString> ids;
        for (const SaleListItem& row : m_list->table()->rows())
            ids.insert(row.saleId);
        return ids;
    }

    // What a screen reader reads of the sale's document cell.
    QString badgeOf(const QString& saleId) const {
        const QList<SaleListItem> rows = m_list->table()->rows();
        TableDataView* view = m_list->table()->dataView();
        for (int row = 0; row < rows.size(); ++row)
            if (rows.at(row).saleId == saleId)
                return view->model()->index(row, 3).data(Qt::AccessibleTextRole).toString();
        return {};
    }

    static QStringList invoiceRows(SaleDetailsScreen* details) {
        QStringList shown;
        for (InfoRow* row : details->statusCard()->invoiceRows())
            shown.append(row->caption() + QStringLiteral(" = ") + row->value());
        return shown;
    }

    SaleDetailsScreen* openSale(const QString& saleId) {
        while (m_navigator->depth() > 2)
            m_navigator->maybePop();
        if (!QTest::qWaitFor([this] { return rowIds().size() == 2; }))
            return nullptr;
        const QList<SaleListItem> rows = m_list->table()->rows();
        for (int row = 0; row < rows.size(); ++row)
            if (rows.at(row).saleId == saleId)
                m_list->onSaleSelected(rows.at(row));
        auto* details = qobject_cast<SaleDetailsScreen*>(m_navigator->topPage());
        if (!details || !QTest::qWaitFor([details] { return details->statusCard() != nullptr; }))
            return nullptr;
        return details;
    }

    static QString status(SaleDetailsScreen* details) {
        return details->statusCard() ? details->statusCard()->statusText() : QString();
    }

    static AppButton* button(SaleDetailsScreen* details, const QString& label) {
        for (AppButton* button : details->statusCard()->buttons())
            if (button->text() == label)
                return button;
        return nullptr;
    }

    void press(SaleDetailsScreen* details, const QString& label) {
        AppButton* action = button(details, label);
        QVERIFY2(action, qPrintable(label));
        action->click();
        QDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = openDialog()));
        for (QAbstractButton* choice : dialog->findChildren<QAbstractButton*>())
            if (choice->text() == QStringLiteral("Confirmar"))
                choice->click();
        QTRY_VERIFY(!openDialog());
        QTRY_VERIFY(!details->isBusy());
    }

    QHash<QString, InventoryItem> storedItems() { return EndToEndFixture::storedItems(m_inventoryId); }

    QString stock() { return EndToEndFixture::stock(m_inventoryId); }

    EndToEndFixture m_e2e;
    RecordingMessageAnchor m_messages;
    QString m_workshopId;
    QString m_inventoryId;
    QString m_paid;
    QString m_slip;
    QWidget* m_window = nullptr;
    SectionNavigator* m_navigator = nullptr;
    ViewSalesScreen* m_list = nullptr;
};

QTEST_MAIN(SalesEndToEnd)
#include "test_sales_e2e.moc"
