// The Sales section's home and list against the fake backend: the action card and what it opens, what each date
// range asks the backend, the rows with their texts and document badges (seen by a screen reader too), the document
// chips and the search on the loaded page, paging, the page loaded again when a sale's details close, and what a
// failed page leaves.

#include "app/backend_fixture.h"
#include "l10n/app_localizations_resolver.h"
#include "navigation/app_routes.h"
#include "navigation/section_navigator.h"
#include "state/account_config_state.h"
#include "state/navigation_state.h"
#include "state/state_registry.h"
#include "ui/components/cards/app_card.h"
#include "ui/components/controls/app_search_bar.h"
#include "ui/components/selectors/date_range_selector.h"
#include "ui/components/tables/pagination_controls.h"
#include "ui/components/tables/searchable_table.h"
#include "ui/screens/generic/action_card.h"
#include "ui/screens/generic/action_card_list.h"
#include "ui/screens/sales/sale_details_screen.h"
#include "ui/screens/sales/sale_document_badge.h"
#include "ui/screens/sales/sales_screen.h"
#include "ui/screens/sales/view_sales_screen.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QtTest>

namespace {

QByteArray page(const QByteArray& rows, int current = 1, int total = 1) {
    const QByteArray next = current < total ? QByteArray::number(current + 1) : "null";
    const QByteArray prev = current > 1 ? QByteArray::number(current - 1) : "null";
    return R"({"data":[)" + rows + R"(],"pagination":{"totalPages":)" + QByteArray::number(total) +
           R"(,"currentPage":)" + QByteArray::number(current) + R"(,"nextPage":)" + next + R"(,"prevPage":)" + prev +
           "}}";
}

const QByteArray kRows =
    R"({"sale_id":"s1","client_name":"Ana Ruiz","total_amount":12.5,"currency":"EUR","date":"2025-03-05T10:00:00",)"
    R"("status":"PAID","invoice_status":"FINAL","invoice_kind":"F1","invoice_number":"F2026-000001"},)"
    R"({"sale_id":"s2","client_name":null,"total_amount":30,"currency":"XYZ","date":"2025-04-15",)"
    R"("status":"PENDING","invoice_status":null},)"
    R"({"sale_id":"s3","client_name":"Luis","total_amount":7,"currency":"USD","date":"2025-03-05T18:00:00Z",)"
    R"("status":"PAID","invoice_status":"PRELIMINAR","invoice_kind":null,"invoice_number":null},)"
    R"({"sale_id":"s4","client_name":"Marta","total_amount":4.2,"currency":"EUR","date":"2024-12-01T09:00:00",)"
    R"("status":"PAID"})";

// Each kind of document once, in this order: simplified invoice, turned back, cancelled sale, albarán.
const QByteArray kDocumentRows =
    R"({"sale_id":"d1","client_name":null,"total_amount":12,"currency":"EUR","date":"2026-01-05T10:00:00",)"
    R"("status":"PENDING","invoice_status":"FINAL","invoice_kind":"F2","invoice_number":"T2026-000003"},)"
    R"({"sale_id":"d2","client_name":"Ana","total_amount":50,"currency":"EUR","date":"2026-01-04T10:00:00",)"
    R"("status":"PAID","invoice_status":"PRELIMINAR","invoice_kind":"F1","invoice_number":"F2026-000001"},)"
    R"({"sale_id":"d3","client_name":"Luis","total_amount":8,"currency":"EUR","date":"2026-01-03T10:00:00",)"
    R"("status":"CANCELLED","invoice_status":null,"invoice_kind":null,"invoice_number":null},)"
    R"({"sale_id":"d4","client_name":"Marta","total_amount":9,"currency":"EUR","date":"2026-01-02T10:00:00",)"
    R"("status":"PAID","invoice_status":"PRELIMINAR","invoice_kind":null,"invoice_number":null})";

// The Sales section in a window, signed in with a selected workshop.
struct Sales {
    explicit Sales(BackendFixture& fixture, int width = 800) {
        fixture.storeSession();
        fixture.store().set(QStringLiteral("selected_workshop_id"), QStringLiteral("w1"));
        fixture.store().set(QStringLiteral("selected_workshop_name"), QStringLiteral("Taller Norte"));
        fixture.store().set(QStringLiteral("selected_currency"), QStringLiteral("EUR"));
        QTRY_VERIFY(StateRegistry::instance().get<AccountConfigState>().isReady());
        NavigationState& navigation = StateRegistry::instance().get<NavigationState>();
        navigation.selectDestination(3);
        navigator = AppRoutes::buildPage(3, navigation.navigatorKey(3));
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(navigator);
        window.resize(width, 700);
        window.show();
    }

    ViewSalesScreen* openList() {
        auto* home = qobject_cast<SalesScreen*>(navigator->topPage());
        [home] { QTRY_COMPARE(home->body(), FetchScreen::Body::content); }();
        QTest::keyClick(home->findChild<ActionCardList*>()->cards().first()->findChild<AppCard*>(), Qt::Key_Return);
        auto* screen = qobject_cast<ViewSalesScreen*>(navigator->topPage());
        [screen] {
            QVERIFY(screen);
            QTRY_COMPARE(screen->body(), FetchScreen::Body::content);
        }();
        return screen;
    }

    QWidget window;
    SectionNavigator* navigator;
};

QStringList query(const FakeRequest& request) {
    return QString::fromLatin1(request.query).split(u'&');
}

QStringList shownRows(ViewSalesScreen* screen) {
    QStringList rows;
    TableDataView* view = screen->table()->dataView();
    for (int row = 0; row < view->rows(); ++row)
        rows.append(view->cellText(row, 0) + u'|' + view->cellText(row, 1) + u'|' + view->cellText(row, 2));
    return rows;
}

// What each row's badge shows, label and number: "Factura F2026-000001".
QStringList badges(ViewSalesScreen* screen) {
    QStringList shown;
    TableDataView* view = screen->table()->dataView();
    for (int row = 0; row < view->rows(); ++row) {
        auto* badge = view->indexWidget(view->model()->index(row, 3))->findChild<SaleDocumentBadge*>();
        shown.append(badge ? (badge->label() + u' ' + badge->number()).trimmed() : QString());
    }
    return shown;
}

// What a screen reader reads of the document column: its header, then each row's cell.
QStringList readDocumentColumn(ViewSalesScreen* screen) {
    QAccessibleTableInterface* table =
        QAccessible::queryAccessibleInterface(screen->table()->dataView())->tableInterface();
    QStringList read{table->columnDescription(3)};
    for (int row = 0; row < table->rowCount(); ++row)
        read.append(table->cellAt(row, 3)->text(QAccessible::Name));
    return read;
}

QStringList clients(ViewSalesScreen* screen) {
    QStringList shown;
    for (const QString& row : shownRows(screen))
        shown.append(row.section(u'|', 1, 1));
    return shown;
}

void search(ViewSalesScreen* screen, const QString& text) {
    auto* input = screen->table()->searchBar()->findChild<QLineEdit*>();
    input->clear();
    QTest::keyClicks(input, text);
}

} // namespace

class SalesListScreensTest final : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { AppLocalizationsResolver::setCurrentLocale(std::nullopt); }

    void homeCardOpensTheWorkshopsSales() {
        BackendFixture fixture;
        Sales sales(fixture);
        fixture.backend().on("GET", "/sales", FakeResponse::json(200, page(kRows)));
        auto* home = qobject_cast<SalesScreen*>(sales.navigator->topPage());
        QCOMPARE(home->buildScreenConfig(), (ScreenConfig{"Ventas", AppBarLeadingAction::none}));
        QTRY_COMPARE(home->body(), FetchScreen::Body::content);
        QCOMPARE(home->findChild<ActionCardList*>()->cards().size(), 1);
        QCOMPARE(home->findChild<ActionCardList*>()->cards().first()->action().label, QStringLiteral("Ver ventas"));

        ViewSalesScreen* screen = sales.openList();
        QCOMPARE(screen->args().title, QStringLiteral("Taller Norte"));
        QCOMPARE(screen->args().id, QStringLiteral("w1"));
        QCOMPARE(screen->buildScreenConfig().leadingAction, AppBarLeadingAction::back);
        const QList<FakeRequest> requests = fixture.backend().requestsTo("GET", "/sales");
        QCOMPARE(requests.size(), 1);
        QCOMPARE(query(requests.first()), (QStringList{"workshop_id=w1", "page=1"}));
    }

    void homeFollowsTheSelectedWorkshop() {
        BackendFixture fixture;
        Sales sales(fixture);
        fixture.backend().on("GET", "/sales", FakeResponse::json(200, page("")));
        auto* home = qobject_cast<SalesScreen*>(sales.navigator->topPage());
        QTRY_COMPARE(home->body(), FetchScreen::Body::content);
        QCoro::waitFor(StateRegistry::instance().get<AccountConfigState>().updateSelectedWorkshop(
            QStringLiteral("w2"), QStringLiteral("Taller Sur"), QStringLiteral("USD")));
        ViewSalesScreen* screen = sales.openList();
        QCOMPARE(screen->args().title, QStringLiteral("Taller Sur"));
        QCOMPARE(query(fixture.backend().requestsTo("GET", "/sales").first()).first(),
                 QStringLiteral("workshop_id=w2"));
    }

    void rowsShowTheirTextsAndBadges() {
        BackendFixture fixture;
        Sales sales(fixture);
        fixture.backend().on("GET", "/sales", FakeResponse::json(200, page(kRows)));
        ViewSalesScreen* screen = sales.openList();
        QTRY_COMPARE(screen->table()->dataView()->rows(), 4);
        QCOMPARE(shownRows(screen), (QStringList{"5/3/2025|Ana Ruiz|€12.50", "15/4/2025|Cliente al contado|30.00",
                                                 "5/3/2025|Luis|$7.00", "1/12/2024|Marta|€4.20"}));
        QCOMPARE(badges(screen), (QStringList{"Factura F2026-000001", "Albarán", "Albarán", "Albarán"}));
        QCOMPARE(readDocumentColumn(screen),
                 (QStringList{"Tipo", "Factura F2026-000001", "Albarán", "Albarán", "Albarán"}));
        QCOMPARE(screen->table()->dataView()->accessibleName(),
                 QStringLiteral("Fecha, Nombre del cliente, Importe total, Tipo"));
        QCOMPARE(screen->table()->searchBar()->input()->accessibleDescription(),
                 QStringLiteral("Nombre del cliente / Importe total / Fecha"));
    }

    void everyDocumentHasItsBadgeAndText() {
        BackendFixture fixture;
        AppLocalizationsResolver::setCurrentLocale(AppLocale::enUS());
        Sales sales(fixture);
        fixture.backend().on("GET", "/sales", FakeResponse::json(200, page(kDocumentRows)));
        ViewSalesScreen* screen = sales.openList();
        QTRY_COMPARE(screen->table()->dataView()->rows(), 4);
        QCOMPARE(badges(screen), (QStringList{"Simplified invoice T2026-000003", "Cancelled F2026-000001", "Cancelled",
                                              "Delivery note"}));
        QCOMPARE(readDocumentColumn(screen), (QStringList{"Type", "Simplified invoice T2026-000003",
                                                          "Cancelled F2026-000001", "Cancelled", "Delivery note"}));
        TableDataView* view = screen->table()->dataView();
        auto* turnedBack = view->indexWidget(view->model()->index(1, 3))->findChild<QLabel*>("saleDocumentNumber");
        QVERIFY(turnedBack->font().strikeOut());
        auto* simplified = view->indexWidget(view->model()->index(0, 3))->findChild<QLabel*>("saleDocumentNumber");
        QVERIFY(!simplified->font().strikeOut());
    }

    void searchNarrowsTheLoadedPage_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("clients");
        QTest::newRow("currency") << "eur" << QStringList{"Ana Ruiz", "Marta"};
        QTest::newRow("day and month") << "5/3" << QStringList{"Ana Ruiz", "Luis"};
        QTest::newRow("plain total") << "12.5" << QStringList{"Ana Ruiz"};
        QTest::newRow("no client text") << "al cont" << QStringList{"Cliente al contado"};
        QTest::newRow("nothing") << "zzz" << QStringList{};
    }
    void searchNarrowsTheLoadedPage() {
        QFETCH(QString, text);
        QFETCH(QStringList, clients);
        BackendFixture fixture;
        Sales sales(fixture);
        fixture.backend().on("GET", "/sales", FakeResponse::json(200, page(kRows)));
        ViewSalesScreen* screen = sales.openList();
        QTRY_COMPARE(screen->table()->dataView()->rows(), 4);
        search(screen, text);
        // At once, on the page on screen.
        QCOMPARE(::clients(screen), clients);
        QCOMPARE(screen->table()->showsEmptyText(), clients.isEmpty());
        if (clients.isEmpty())
            QCOMPARE(screen->table()->emptyLabel()->text(), QStringLiteral("No hay ventas"));
        QCOMPARE(fixture.backend().requestsTo("GET", "/sales").size(), 1);
        // Then the whole list is searched, once the typing pauses.
        QTRY_COMPARE(fixture.backend().requestsTo("GET", "/sales").size(), 2);
        QVERIFY(fixture.backend().requestsTo("GET", "/sales").last().query.contains("&q="));
        QTRY_VERIFY(!screen->isLoading());
    }

    void documentChipsKeepTheRowsTheyName_data() {
        QTest::addColumn<int>("chip");
        QTest::addColumn<QStringList>("clients");
        QTest::addColumn<QString>("badgeWord");
        QTest::newRow("Todos") << 0 << QStringList{"Cliente al contado", "Ana", "Luis", "Marta"} << "";
        QTest::newRow("Facturas") << 1 << QStringList{"Cliente al contado"} << "Factura";
        QTest::newRow("Albaranes") << 2 << QStringList{"Marta"} << "Albarán";
        QTest::newRow("Anuladas") << 3 << QStringList{"Ana", "Luis"} << "Anulada";
    }
    void documentChipsKeepTheRowsTheyName() {
        QFETCH(int, chip);
        QFETCH(QStringList, clients);
        QFETCH(QString, badgeWord);
        BackendFixture fixture;
        Sales sales(fixture);
        fixture.backend().on("GET", "/sales", FakeResponse::json(200, page(kDocumentRows)));
        ViewSalesScreen* screen = sales.openList();
        QTRY_COMPARE(screen->table()->dataView()->rows(), 4);
        const QList<QPushButton*> chips = screen->table()->chips();
        QStringList labels;
        for (const QPushButton* button : chips)
            labels.append(button->text());
        QCOMPARE(labels, (QStringList{"Todos", "Facturas", "Albaranes", "Anuladas"}));
        const qsizetype badged = badges(screen).filter(QRegularExpression(u'^' + badgeWord)).size();

        chips.at(chip)->click();
        QCOMPARE(::clients(screen), clients);
        // Every row kept is badged with the chip's own word, and no row so badged is left out.
        for (const QString& badge : badges(screen))
            QVERIFY2(badge.startsWith(badgeWord), qPrintable(badge));
        QCOMPARE(badges(screen).size(), badged);
        // The chips narrow the loaded page, like the search: nothing is asked again.
        QCOMPARE(fixture.backend().requestsTo("GET", "/sales").size(), 1);
        // The search narrows within the chip.
        search(screen, QStringLiteral("luis"));
        QCOMPARE(::clients(screen), clients.contains(QStringLiteral("Luis")) ? QStringList{"Luis"} : QStringList{});
    }

    void dateRangeAsksTheBackendFromPageOne() {
        BackendFixture fixture;
        Sales sales(fixture);
        fixture.backend().on("GET", "/sales", FakeResponse::json(200, page(kRows, 1, 3)));
        ViewSalesScreen* screen = sales.openList();
        screen->onPageChanged(2);
        QTRY_COMPARE(fixture.backend().requestsTo("GET", "/sales").size(), 2);

        const auto lastQuery = [&fixture] { return query(fixture.backend().requestsTo("GET", "/sales").last()); };
        // A start date alone, from page 1; no status is asked for, whatever chip is chosen.
        screen->table()->chips().at(1)->click();
        screen->onDateRangeChanged(QDate(2024, 3, 5), std::nullopt);
        QTRY_COMPARE(fixture.backend().requestsTo("GET", "/sales").size(), 3);
        QCOMPARE(lastQuery(), (QStringList{"workshop_id=w1", "page=1", "date_from=2024-03-05"}));
        QTRY_COMPARE(screen->body(), FetchScreen::Body::content);
        QCOMPARE(screen->dateRange()->start(), QDate(2024, 3, 5));
        QVERIFY(screen->table()->chips().at(1)->isChecked());

        // The same range again still reloads.
        screen->onDateRangeChanged(QDate(2024, 3, 5), std::nullopt);
        QTRY_COMPARE(fixture.backend().requestsTo("GET", "/sales").size(), 4);
        screen->onDateRangeChanged(QDate(2024, 3, 5), QDate(2024, 4, 1));
        QTRY_COMPARE(fixture.backend().requestsTo("GET", "/sales").size(), 5);
        QCOMPARE(lastQuery(), (QStringList{"workshop_id=w1", "page=1", "date_from=2024-03-05", "date_to=2024-04-01"}));
    }

    void closingTheDetailsLoadsThePageAgain() {
        BackendFixture fixture;
        Sales sales(fixture);
        const QByteArray before = R"({"sale_id":"s1","client_name":"Ana","total_amount":12,"currency":"EUR",)"
                                  R"("date":"2026-01-05T10:00:00","status":"PAID","invoice_status":"FINAL",)"
                                  R"("invoice_kind":"F1","invoice_number":"F2026-000001"},)"
                                  R"({"sale_id":"s2","client_name":"Luis","total_amount":7,"currency":"EUR",)"
                                  R"("date":"2026-01-04T10:00:00","status":"PAID","invoice_status":null})";
        const QByteArray ana = before.left(before.indexOf("},") + 1);
        QByteArray after = ana;
        after.replace(R"("invoice_status":"FINAL")", R"("invoice_status":"PRELIMINAR")");
        const QByteArray found = "/sales?workshop_id=w1&page=1&q=ana";
        fixture.backend().on("GET", "/sales", FakeResponse::json(200, page(before, 1, 2)));
        fixture.backend().on("GET", found, FakeResponse::json(200, page(ana, 1, 1)));
        fixture.backend().on("GET", "/sales/s1", FakeResponse::json(404, R"({"message":"gone"})"));
        ViewSalesScreen* screen = sales.openList();
        search(screen, QStringLiteral("ana"));
        QTRY_COMPARE(fixture.backend().requestsTo("GET", "/sales").size(), 2);
        QTRY_COMPARE(screen->pagination()->totalPages, 1);
        QCOMPARE(badges(screen), QStringList{"Factura F2026-000001"});

        fixture.backend().on("GET", found, FakeResponse::json(200, page(after, 1, 1)));
        screen->onSaleSelected(screen->table()->rows().first());
        QVERIFY(qobject_cast<SaleDetailsScreen*>(sales.navigator->topPage()));
        sales.navigator->maybePop();
        // The same page of the search again, with what the details changed.
        QTRY_COMPARE(fixture.backend().requestsTo("GET", "/sales").size(), 3);
        QCOMPARE(query(fixture.backend().requestsTo("GET", "/sales").last()),
                 (QStringList{"workshop_id=w1", "page=1", "q=ana"}));
        QTRY_COMPARE(badges(screen), QStringList{"Anulada F2026-000001"});
        QCOMPARE(screen->table()->searchText(), QStringLiteral("ana"));
    }

    void pageControlsLoadTheChosenPage() {
        BackendFixture fixture;
        Sales sales(fixture);
        fixture.backend().enqueue("GET", "/sales", FakeResponse::json(200, page(kRows, 1, 3)));
        fixture.backend().on("GET", "/sales", FakeResponse::json(200, page(kRows.left(kRows.indexOf("},") + 1), 2, 3)));
        ViewSalesScreen* screen = sales.openList();
        QTRY_COMPARE(screen->table()->dataView()->rows(), 4);
        search(screen, QStringLiteral("eur"));
        QCOMPARE(screen->table()->dataView()->rows(), 2);
        PaginationControls* controls = screen->table()->paginationControls();
        QTRY_VERIFY(controls->isVisibleTo(screen));
        controls->findChild<QAbstractButton*>(QStringLiteral("paginationNext"))->click();
        QTRY_COMPARE(screen->currentPage(), 2);
        QTRY_COMPARE(screen->pagination()->currentPage, 2);
        QCOMPARE(query(fixture.backend().requestsTo("GET", "/sales").last()),
                 (QStringList{"workshop_id=w1", "page=2", "q=eur"}));
        // The next page of the search; the text stays in the box.
        QTRY_COMPARE(screen->table()->dataView()->rows(), 1);
        QCOMPARE(screen->table()->searchText(), QStringLiteral("eur"));
    }

    void failedPageKeepsWhatWasShown() {
        BackendFixture fixture;
        Sales sales(fixture);
        fixture.backend().enqueue("GET", "/sales", FakeResponse::json(200, page(kRows)));
        fixture.backend().on("GET", "/sales", FakeResponse::json(500, R"({"message":"boom"})"));
        ViewSalesScreen* screen = sales.openList();
        QTRY_COMPARE(screen->table()->dataView()->rows(), 4);
        screen->onDateRangeChanged(QDate(2025, 3, 1), std::nullopt);
        QTRY_COMPARE(fixture.messages().texts(), QStringList{"Error al obtener ventas: boom"});
        QTRY_COMPARE(screen->body(), FetchScreen::Body::content);
        QCOMPARE(screen->table()->dataView()->rows(), 4);
    }

    void firstPageFailingShowsNoSales() {
        BackendFixture fixture;
        Sales sales(fixture);
        AppLocalizationsResolver::setCurrentLocale(AppLocale::enUS());
        fixture.backend().on("GET", "/sales", FakeResponse::json(500, R"({"message":"down"})"));
        ViewSalesScreen* screen = sales.openList();
        QVERIFY(screen->table()->showsEmptyText());
        QCOMPARE(screen->table()->emptyLabel()->text(), QStringLiteral("No sales found"));
        QCOMPARE(fixture.messages().texts(), QStringList{"Failed to fetch sales: down"});
    }

    void choosingARowOpensItsDetails() {
        BackendFixture fixture;
        Sales sales(fixture);
        fixture.backend().on("GET", "/sales", FakeResponse::json(200, page(kRows)));
        ViewSalesScreen* screen = sales.openList();
        QTRY_COMPARE(screen->table()->dataView()->rows(), 4);
        TableDataView* view = screen->table()->dataView();
        view->setFocus();
        view->setCurrentIndex(view->model()->index(2, 0));
        QTest::keyClick(view, Qt::Key_Return);
        auto* details = qobject_cast<SaleDetailsScreen*>(sales.navigator->topPage());
        QVERIFY(details);
        QCOMPARE(details->args().title, QStringLiteral("Detalles de venta"));
        QCOMPARE(details->args().id, QStringLiteral("s3"));
    }
};

QTEST_MAIN(SalesListScreensTest)
#include "test_sales_list_screens.moc"
