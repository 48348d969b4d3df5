// The Sales section's home and list against the fake backend: the action card and what it opens, what each filter
// and date range asks the backend, the rows with their texts and badges, the search on the loaded page, paging,
// and what a failed page leaves.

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
#include "ui/screens/sales/sales_screen.h"
#include "ui/screens/sales/view_sales_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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
    R"("status":"PAID","invoice_status":"FINAL"},)"
    R"({"sale_id":"s2","client_name":null,"total_amount":30,"currency":"XYZ","date":"2025-04-15",)"
    R"("status":"PENDING","invoice_status":null},)"
    R"({"sale_id":"s3","client_name":"Luis","total_amount":7,"currency":"USD","date":"2025-03-05T18:00:00Z",)"
    R"("status":"PAID","invoice_status":"PRELIMINAR"},)"
    R"({"sale_id":"s4","client_name":"Marta","total_amount":4.2,"currency":"EUR","date":"2024-12-01T09:00:00",)"
    R"("status":"PAID"})";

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

QStringList badges(ViewSalesScreen* screen) {
    QStringList shown;
    TableDataView* view = screen->table()->dataView();
    for (int row = 0; row < view->rows(); ++row) {
        auto* chip = view->indexWidget(view->model()->index(row, 3))->findChild<QLabel*>("saleTypeChip");
        shown.append(chip ? chip->text() : QString());
    }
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
        QCOMPARE(shownRows(screen), (QStringList{"5/3/2025|Ana Ruiz|€12.50", "15/4/2025|Sin Cliente|30.00",
                                                 "5/3/2025|Luis|$7.00", "1/12/2024|Marta|€4.20"}));
        QCOMPARE(badges(screen), (QStringList{"Factura", "Albarán", "Albarán", ""}));
        QCOMPARE(screen->table()->searchBar()->input()->accessibleDescription(),
                 QStringLiteral("Nombre del Cliente / Importe Total / Fecha"));
    }

    void searchNarrowsTheLoadedPage_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("clients");
        QTest::newRow("currency") << "eur" << QStringList{"Ana Ruiz", "Marta"};
        QTest::newRow("day and month") << "5/3" << QStringList{"Ana Ruiz", "Luis"};
        QTest::newRow("plain total") << "12.5" << QStringList{"Ana Ruiz"};
        QTest::newRow("no client text") << "sin cli" << QStringList{"Sin Cliente"};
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
        QStringList shown;
        for (const QString& row : shownRows(screen))
            shown.append(row.section(u'|', 1, 1));
        QCOMPARE(shown, clients);
        QCOMPARE(screen->table()->showsEmptyText(), clients.isEmpty());
        if (clients.isEmpty())
            QCOMPARE(screen->table()->emptyLabel()->text(), QStringLiteral("No se encontraron ventas"));
        // The search runs on the device.
        QCOMPARE(fixture.backend().requestsTo("GET", "/sales").size(), 1);
    }

    void filtersAskTheBackendFromPageOne() {
        BackendFixture fixture;
        Sales sales(fixture);
        fixture.backend().on("GET", "/sales", FakeResponse::json(200, page(kRows, 1, 3)));
        ViewSalesScreen* screen = sales.openList();
        QCOMPARE(screen->filterChips().size(), 3);
        QVERIFY(screen->filterChips().at(0)->isChecked());
        screen->onPageChanged(2);
        QTRY_COMPARE(fixture.backend().requestsTo("GET", "/sales").size(), 2);

        const auto lastQuery = [&fixture] { return query(fixture.backend().requestsTo("GET", "/sales").last()); };
        screen->filterChips().at(2)->click();
        QTRY_COMPARE(fixture.backend().requestsTo("GET", "/sales").size(), 3);
        QCOMPARE(lastQuery(), (QStringList{"workshop_id=w1", "page=1", "status=PENDING"}));
        QTRY_COMPARE(screen->body(), FetchScreen::Body::content);
        QVERIFY(screen->filterChips().at(2)->isChecked());

        // The chip already chosen asks nothing.
        screen->filterChips().at(2)->click();
        QTest::qWait(0);
        QCOMPARE(fixture.backend().requestsTo("GET", "/sales").size(), 3);

        screen->filterChips().at(1)->click();
        QTRY_COMPARE(fixture.backend().requestsTo("GET", "/sales").size(), 4);
        QCOMPARE(lastQuery(), (QStringList{"workshop_id=w1", "page=1", "status_not=PENDING"}));
        QTRY_COMPARE(screen->body(), FetchScreen::Body::content);

        // A start date alone; the filter stays.
        screen->onDateRangeChanged(QDate(2024, 3, 5), std::nullopt);
        QTRY_COMPARE(fixture.backend().requestsTo("GET", "/sales").size(), 5);
        QCOMPARE(lastQuery(), (QStringList{"workshop_id=w1", "page=1", "date_from=2024-03-05", "status_not=PENDING"}));
        QTRY_COMPARE(screen->body(), FetchScreen::Body::content);
        QCOMPARE(screen->dateRange()->start(), QDate(2024, 3, 5));

        // The same range again still reloads.
        screen->onDateRangeChanged(QDate(2024, 3, 5), std::nullopt);
        QTRY_COMPARE(fixture.backend().requestsTo("GET", "/sales").size(), 6);

        screen->filterChips().at(0)->click();
        QTRY_COMPARE(fixture.backend().requestsTo("GET", "/sales").size(), 7);
        QCOMPARE(lastQuery(), (QStringList{"workshop_id=w1", "page=1", "date_from=2024-03-05"}));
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
                 (QStringList{"workshop_id=w1", "page=2"}));
        // A new page shows all its rows; the text stays in the box.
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
        screen->setStatusFilter(SalesStatusFilter::facturas);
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
