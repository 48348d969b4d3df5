// The fetch screen base: loader, content or error view with retry, paged loading with its filter, and the
// action cards of section home screens.

#include "app/backend_fixture.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/controls/app_search_bar.h"
#include "ui/components/tables/pagination_controls.h"
#include "ui/screens/generic/action_card.h"
#include "ui/screens/generic/action_card_list.h"
#include "ui/screens/generic/loading_state_view.h"
#include "ui/screens/generic/paginated_fetch_screen.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <qcorofuture.h>

#include <deque>
#include <stdexcept>

namespace {

// Each load waits for the next gate the test opens; a gate carries the failure to raise, if any.
class GatedScreen final : public FetchScreen {
public:
    GatedScreen() : FetchScreen(std::make_shared<const BaseArgs>(QStringLiteral("Pruebas"))) {}

    void open(const char* failure = nullptr) {
        m_failure = failure;
        m_gates.front()->finish();
        m_gates.pop_front();
    }
    int loads = 0;

protected:
    QCoro::Task<> fetchCallback() override {
        ++loads;
        auto gate = std::make_shared<QPromise<void>>();
        gate->start();
        m_gates.push_back(gate);
        co_await gate->future();
        if (m_failure)
            throw std::runtime_error(m_failure);
    }
    QWidget* buildScreenContent() override {
        auto* label = new QLabel(QStringLiteral("contenido"));
        label->setObjectName(QStringLiteral("content"));
        return label;
    }

private:
    std::deque<std::shared_ptr<QPromise<void>>> m_gates;
    const char* m_failure = nullptr;
};

struct Row {
    QString name;
    friend bool operator==(const Row&, const Row&) = default;
};

// Serves prepared pages by number, and by search text the pages of a search ("torn 2" is page 2 of "torn"); a
// missing page answers nothing, a held one ("2", "torn 1") only once released.
class RowsScreen final : public PaginatedFetchScreen<Row> {
public:
    RowsScreen() : PaginatedFetchScreen<Row>(std::make_shared<const BaseArgs>(QStringLiteral("Filas"))) {}
    QHash<std::int64_t, PaginatedResponse<Row>> pages;
    QHash<QString, PaginatedResponse<Row>> found;
    QList<std::int64_t> asked;
    QStringList searched;

    void hold(std::int64_t page) { hold(QString::number(page)); }
    void hold(const QString& request) {
        auto gate = std::make_shared<QPromise<void>>();
        gate->start();
        m_held.insert(request, gate);
    }
    void release(std::int64_t page) { release(QString::number(page)); }
    void release(const QString& request) { m_held.take(request)->finish(); }

protected:
    QCoro::Task<std::optional<PaginatedResponse<Row>>> fetchPage(std::int64_t page, QString search) override {
        asked.append(page);
        searched.append(search);
        const QString request =
            search.isEmpty() ? QString::number(page) : QStringLiteral("%1 %2").arg(search).arg(page);
        events.append(QStringLiteral("page %1").arg(request));
        if (m_held.contains(request)) {
            const QFuture<void> gate = m_held.value(request)->future();
            co_await gate;
            events.append(QStringLiteral("released %1").arg(request));
        }
        if (!search.isEmpty())
            co_return found.contains(request) ? std::optional(found.value(request)) : std::nullopt;
        if (!pages.contains(page))
            co_return std::nullopt;
        co_return pages.value(page);
    }
    bool searchPredicate(const Row& row, const QString& query) const override {
        return row.name.toLower().contains(query);
    }
    SearchableTable<Row>* buildTable() override {
        ++tablesBuilt;
        auto* table = new SearchableTable<Row>({QStringLiteral("Nombre")}, {[](const Row& row) { return row.name; }});
        table->setFilterChips(
            {{QStringLiteral("Tornillos"), [](const Row& row) { return row.name.startsWith("Torn"); }},
             {QStringLiteral("Otros"), [](const Row& row) { return !row.name.startsWith("Torn"); }}});
        return table;
    }
    QCoro::Task<> beforeFirstPage() override {
        events.append(QStringLiteral("before"));
        if (failBeforeFirstPage)
            throw std::runtime_error("sin inventarios");
        co_return;
    }

public:
    int tablesBuilt = 0;
    bool failBeforeFirstPage = false;
    QStringList events;

private:
    QHash<QString, std::shared_ptr<QPromise<void>>> m_held;
};

PaginatedResponse<Row> page(std::int64_t number, std::int64_t total, const QStringList& names) {
    PaginatedResponse<Row> response;
    for (const QString& name : names)
        response.data.append({name});
    response.pagination.currentPage = number;
    response.pagination.totalPages = total;
    return response;
}

QStringList names(const QList<Row>& rows) {
    QStringList result;
    for (const Row& row : rows)
        result.append(row.name);
    return result;
}

} // namespace

class FetchScreenTest final : public QObject {
    Q_OBJECT

private slots:
    void loadCycleWithErrorAndRetry() {
        BackendFixture fixture;
        GatedScreen screen;
        screen.resize(500, 600);
        screen.show();
        QCOMPARE(screen.body(), FetchScreen::Body::loader);
        auto* loader = screen.findChild<LoadingStateView*>();
        QVERIFY(loader);
        QCOMPARE(loader->title(), QStringLiteral("Cargando…"));
        QCOMPARE(loader->description(), QStringLiteral("Espere, por favor."));

        screen.open("sin red");
        QTRY_COMPARE(screen.body(), FetchScreen::Body::error);
        QCOMPARE(screen.findChild<QLabel*>(QStringLiteral("fetchErrorText"))->text(),
                 QStringLiteral("Exception: sin red"));
        QCOMPARE(fixture.messages().texts(), QStringList{QStringLiteral("Error de base de datos: Exception: sin red")});
        QVERIFY(!screen.findChild<QLabel*>(QStringLiteral("content")));

        auto* retry = screen.findChild<AppButton*>(QStringLiteral("retryButton"));
        QCOMPARE(retry->text(), QStringLiteral("Reintentar"));
        retry->click();
        QCOMPARE(screen.body(), FetchScreen::Body::loader);
        QCOMPARE(screen.loads, 2);
        screen.open();
        QTRY_COMPARE(screen.body(), FetchScreen::Body::content);
        QVERIFY(screen.findChild<QLabel*>(QStringLiteral("content")));
        QVERIFY(!screen.error());
    }

    void theLoadStartsOnlyWhenTheScreenIsFirstShown() {
        BackendFixture fixture;
        GatedScreen screen;
        QCOMPARE(screen.loads, 0);
        QCOMPARE(screen.body(), FetchScreen::Body::none);
        screen.show();
        screen.hide();
        screen.show();
        QCOMPARE(screen.loads, 1);
        screen.open();
        // The load ends before the screen goes.
        QTRY_COMPARE(screen.body(), FetchScreen::Body::content);
    }

    void pagesReplaceTheRowsAndTheFilterNarrowsThePageAtOnce() {
        BackendFixture fixture;
        RowsScreen screen;
        screen.pages.insert(
            1, page(1, 3, {QStringLiteral("Tuerca"), QStringLiteral("Tornillo M4"), QStringLiteral("Arandela")}));
        screen.pages.insert(2, page(2, 3, {QStringLiteral("Tornillo M6"), QStringLiteral("Broca")}));
        screen.show();
        QTRY_COMPARE(names(screen.items()).size(), 3);

        screen.applyFilter(QStringLiteral("TORN"));
        QCOMPARE(names(screen.filteredItems()), QStringList{QStringLiteral("Tornillo M4")});
        screen.applyFilter(QStringLiteral("tornillo "));
        QCOMPARE(names(screen.filteredItems()), QStringList{QStringLiteral("Tornillo M4")});
        screen.applyFilter(QStringLiteral("ARANDELA"));
        QCOMPARE(names(screen.filteredItems()), QStringList{QStringLiteral("Arandela")});
        screen.applyFilter(std::nullopt);
        QCOMPARE(screen.filteredItems().size(), 3);

        screen.onPageChanged(2);
        QTRY_COMPARE(screen.currentPage(), 2);
        QTRY_COMPARE(names(screen.filteredItems()),
                     (QStringList{QStringLiteral("Tornillo M6"), QStringLiteral("Broca")}));
        QCOMPARE(screen.pagination()->currentPage, 2);

        // A page that does not come keeps the one shown.
        screen.onPageChanged(3);
        QTRY_COMPARE(screen.asked.size(), 3);
        QTRY_COMPARE(screen.body(), FetchScreen::Body::content);
        QCOMPARE(names(screen.items()), (QStringList{QStringLiteral("Tornillo M6"), QStringLiteral("Broca")}));
        QCOMPARE(screen.pagination()->currentPage, 2);

        // A reload starts again at the first page.
        screen.loadData();
        QTRY_COMPARE(screen.asked.last(), 1);
        QCOMPARE(screen.currentPage(), 1);
    }

    void aPageAnsweringAfterALaterRequestIsDropped_data() {
        QTest::addColumn<bool>("reload");
        QTest::addColumn<qint64>("shown");
        QTest::newRow("overtaken by another page") << false << qint64{3};
        QTest::newRow("overtaken by a reload") << true << qint64{1};
    }

    void aPageAnsweringAfterALaterRequestIsDropped() {
        QFETCH(bool, reload);
        QFETCH(qint64, shown);
        BackendFixture fixture;
        RowsScreen screen;
        for (std::int64_t number = 1; number <= 3; ++number)
            screen.pages.insert(number, page(number, 3, {QStringLiteral("Fila %1").arg(number)}));
        screen.show();
        QTRY_COMPARE(screen.pagination()->currentPage, 1);

        screen.hold(2);
        screen.onPageChanged(2);
        if (reload)
            screen.loadData();
        else
            screen.onPageChanged(3);
        QTRY_COMPARE(screen.pagination()->currentPage, shown);
        screen.release(2);
        QTRY_VERIFY(screen.events.contains(QStringLiteral("released 2")));
        QCOMPARE(screen.pagination()->currentPage, shown);
        QCOMPARE(names(screen.items()), QStringList{QStringLiteral("Fila %1").arg(shown)});
    }

    void oneTableKeepsSearchFocusAndChipAcrossPageLoads() {
        BackendFixture fixture;
        QWidget window;
        auto* screen = new RowsScreen;
        screen->setParent(&window);
        screen->pages.insert(
            1, page(1, 2, {QStringLiteral("Tuerca"), QStringLiteral("Tornillo M4"), QStringLiteral("Tornillo M8")}));
        screen->pages.insert(2, page(2, 2, {QStringLiteral("Tornillo M6"), QStringLiteral("Broca")}));
        window.resize(800, 600);
        screen->resize(800, 600);
        window.show();
        QApplication::setActiveWindow(&window);
        QTRY_VERIFY(screen->table());
        SearchableTable<Row>* table = screen->table();
        QCOMPARE(screen->events, (QStringList{QStringLiteral("before"), QStringLiteral("page 1")}));
        QCOMPARE(table->rows().size(), 3);
        QCOMPARE(table->paginationControls()->isVisibleTo(table), true);

        // Typing filters through the screen; the box keeps its text and the focus.
        QLineEdit* box = table->searchBar()->findChild<QLineEdit*>();
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClicks(box, QStringLiteral("m"));
        QCOMPARE(names(table->rows()), (QStringList{QStringLiteral("Tornillo M4"), QStringLiteral("Tornillo M8")}));
        QTest::keyClicks(box, QStringLiteral("8"));
        QCOMPARE(names(table->rows()), QStringList{QStringLiteral("Tornillo M8")});
        QCOMPARE(screen->table(), table);
        QVERIFY(box->hasFocus());

        // A chip, then another page of the search: the same table, the text, the focus and the chip are still there.
        screen->found.insert(QStringLiteral("m8 1"), page(1, 2, {QStringLiteral("Tornillo M8")}));
        screen->found.insert(QStringLiteral("m8 2"),
                             page(2, 2, {QStringLiteral("Tornillo M8 inox"), QStringLiteral("Broca M8")}));
        table->chips().at(1)->click();
        box->setFocus();
        screen->onPageChanged(2);
        QTRY_COMPARE(screen->currentPage(), 2);
        QTRY_COMPARE(screen->pagination()->currentPage, 2);
        QCOMPARE(screen->table(), table);
        QCOMPARE(screen->tablesBuilt, 1);
        QCOMPARE(table->searchText(), QStringLiteral("m8"));
        QCOMPARE(table->selectedChip(), std::optional<int>(0));
        QVERIFY(box->hasFocus());
        QCOMPARE(names(table->rows()), QStringList{QStringLiteral("Tornillo M8 inox")});

        // A page that fails leaves the table and its rows as they were.
        screen->onPageChanged(3);
        QTRY_COMPARE(screen->asked.last(), 3);
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(screen->body(), FetchScreen::Body::content);
        QCOMPARE(screen->table(), table);
        QCOMPARE(names(table->rows()), QStringList{QStringLiteral("Tornillo M8 inox")});
    }

    void theSearchAsksTheBackendOnceTheTypingPausesAndPagingKeepsIt() {
        BackendFixture fixture;
        QWidget window;
        auto* screen = new RowsScreen;
        screen->setParent(&window);
        screen->pages.insert(
            1, page(1, 2, {QStringLiteral("Tuerca"), QStringLiteral("Tornillo M4"), QStringLiteral("Arandela")}));
        // Found on the second page of the whole list.
        screen->found.insert(QStringLiteral("broca 1"), page(1, 1, {QStringLiteral("Broca 6 mm")}));
        screen->found.insert(QStringLiteral("tornillo 1"),
                             page(1, 2, {QStringLiteral("Tornillo M4"), QStringLiteral("Tornillo M6")}));
        screen->found.insert(QStringLiteral("tornillo 2"), page(2, 2, {QStringLiteral("Tornillo M8")}));
        window.resize(800, 600);
        screen->resize(800, 600);
        window.show();
        QApplication::setActiveWindow(&window);
        QTRY_VERIFY(screen->table());
        SearchableTable<Row>* table = screen->table();
        QLineEdit* box = table->searchBar()->findChild<QLineEdit*>();
        box->setFocus();

        QTest::keyClicks(box, QStringLiteral("broca"));
        // At once, the page on screen: nothing on it is a broca.
        QVERIFY(table->showsEmptyText());
        QTRY_COMPARE(names(table->rows()), QStringList{QStringLiteral("Broca 6 mm")});
        // The word typed at speed went as one search.
        QCOMPARE(screen->searched, (QStringList{QString(), QStringLiteral("broca")}));

        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("tornillo"));
        QTRY_COMPARE(names(table->rows()), (QStringList{QStringLiteral("Tornillo M4"), QStringLiteral("Tornillo M6")}));
        screen->onPageChanged(2);
        QTRY_COMPARE(names(table->rows()), QStringList{QStringLiteral("Tornillo M8")});
        QCOMPARE(screen->searched.last(), QStringLiteral("tornillo"));
        screen->loadData();
        QTRY_COMPARE(names(table->rows()), (QStringList{QStringLiteral("Tornillo M4"), QStringLiteral("Tornillo M6")}));
        QCOMPARE(screen->searched.last(), QStringLiteral("tornillo"));

        // An emptied box lists everything again.
        table->searchBar()->findChild<QToolButton*>(QStringLiteral("appSearchBarClear"))->click();
        QTRY_COMPARE(names(table->rows()).size(), 3);
        QCOMPARE(screen->searched.last(), QString());
    }

    void anAnswerOvertakenByALaterKeystrokeIsDropped_data() {
        QTest::addColumn<bool>("answersBeforeTheNextSearchGoes");
        QTest::newRow("answering before the next search goes") << true;
        QTest::newRow("answering after the next search's answer") << false;
    }

    void anAnswerOvertakenByALaterKeystrokeIsDropped() {
        QFETCH(bool, answersBeforeTheNextSearchGoes);
        BackendFixture fixture;
        RowsScreen screen;
        const QStringList firstPage{QStringLiteral("Tuerca"), QStringLiteral("Tubo"), QStringLiteral("Arandela")};
        screen.pages.insert(1, page(1, 1, firstPage));
        screen.found.insert(QStringLiteral("tu 1"),
                            page(1, 1, {QStringLiteral("Tubo"), QStringLiteral("Tuerca"), QStringLiteral("Tul")}));
        const QStringList tuercas{QStringLiteral("Tuerca"), QStringLiteral("Tuerca M8")};
        screen.found.insert(QStringLiteral("tue 1"), page(1, 1, tuercas));
        screen.show();
        QTRY_COMPARE(names(screen.items()), firstPage);

        screen.hold(QStringLiteral("tu 1"));
        screen.applyFilter(QStringLiteral("tu"));
        QTRY_VERIFY(screen.events.contains(QStringLiteral("page tu 1")));
        screen.applyFilter(QStringLiteral("tue"));
        QCOMPARE(names(screen.filteredItems()), QStringList{QStringLiteral("Tuerca")});
        if (answersBeforeTheNextSearchGoes) {
            screen.release(QStringLiteral("tu 1"));
            QTRY_VERIFY(screen.events.contains(QStringLiteral("released tu 1")));
            QCOMPARE(names(screen.items()), firstPage);
            QCOMPARE(names(screen.filteredItems()), QStringList{QStringLiteral("Tuerca")});
        }
        QTRY_COMPARE(names(screen.items()), tuercas);
        if (!answersBeforeTheNextSearchGoes) {
            screen.release(QStringLiteral("tu 1"));
            QTRY_VERIFY(screen.events.contains(QStringLiteral("released tu 1")));
        }
        QCOMPARE(names(screen.items()), tuercas);
        QCOMPARE(names(screen.filteredItems()), tuercas);
    }

    void beforeFirstPageRunsOnEveryLoadAndItsFailureFailsTheLoad() {
        BackendFixture fixture;
        RowsScreen screen;
        screen.failBeforeFirstPage = true;
        screen.pages.insert(1, page(1, 1, {QStringLiteral("Tuerca")}));
        screen.show();
        QTRY_COMPARE(screen.body(), FetchScreen::Body::error);
        QCOMPARE(screen.events, QStringList{QStringLiteral("before")});
        QVERIFY(!screen.table());

        screen.failBeforeFirstPage = false;
        screen.retry();
        QTRY_COMPARE(screen.body(), FetchScreen::Body::content);
        QCOMPARE(screen.events,
                 (QStringList{QStringLiteral("before"), QStringLiteral("before"), QStringLiteral("page 1")}));
        QCOMPARE(names(screen.table()->rows()), QStringList{QStringLiteral("Tuerca")});
    }

    void actionCardsWrapAndRunTheirAction() {
        BackendFixture fixture;
        QWidget window;
        window.resize(500, 800);
        QStringList tapped;
        QList<AppAction> actions;
        for (const char* label : {"Uno", "Dos", "Tres"})
            actions.append({0xE13D, QString::fromLatin1(label), [&tapped, label] { tapped.append(label); }});
        auto* list = new ActionCardList(actions, &window);
        list->resize(500, 800);
        window.show();
        QTRY_COMPARE(list->cards().first()->width(), 200);
        // Two cards of 200 and a gap of 16 fit in 500; the third starts a new row.
        QCOMPARE(list->cards().at(1)->pos(), QPoint(216, 0));
        QCOMPARE(list->cards().at(2)->pos(), QPoint(0, 216));

        QTest::mouseClick(list->cards().at(1)->findChild<QWidget*>(QStringLiteral("actionCardSurface")),
                          Qt::LeftButton);
        QCOMPARE(tapped, QStringList{QStringLiteral("Dos")});
        QCOMPARE(list->cards().at(2)->findChild<QWidget*>(QStringLiteral("actionCardSurface"))->accessibleName(),
                 QStringLiteral("Tres"));
    }
};

QTEST_MAIN(FetchScreenTest)
#include "test_fetch_screen.moc"
