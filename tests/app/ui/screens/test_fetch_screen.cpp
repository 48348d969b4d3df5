// The fetch screen base: loader, content or error view with retry, paged loading with its filter, and the
// action cards of section home screens.

#include "app/backend_fixture.h"
#include "ui/components/controls/app_button.h"
#include "ui/screens/generic/action_card.h"
#include "ui/screens/generic/action_card_list.h"
#include "ui/screens/generic/loading_state_view.h"
#include "ui/screens/generic/paginated_fetch_screen.h"

#include <QLabel>
#include <QPromise>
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

// Serves prepared pages by number; a missing page answers nothing.
class RowsScreen final : public PaginatedFetchScreen<Row> {
public:
    RowsScreen() : PaginatedFetchScreen<Row>(std::make_shared<const BaseArgs>(QStringLiteral("Filas"))) {}
    QHash<std::int64_t, PaginatedResponse<Row>> pages;
    QList<std::int64_t> asked;

protected:
    QCoro::Task<std::optional<PaginatedResponse<Row>>> fetchPage(std::int64_t page) override {
        asked.append(page);
        if (!pages.contains(page))
            co_return std::nullopt;
        co_return pages.value(page);
    }
    bool searchPredicate(const Row& row, const QString& query) const override {
        return row.name.toLower().contains(query);
    }
    QWidget* buildScreenContent() override { return new QLabel; }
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
        QCOMPARE(loader->description(), QStringLiteral("Espere por favor."));

        screen.open("sin red");
        QTRY_COMPARE(screen.body(), FetchScreen::Body::error);
        QCOMPARE(screen.findChild<QLabel*>(QStringLiteral("fetchErrorText"))->text(),
                 QStringLiteral("Exception: sin red"));
        QCOMPARE(fixture.messages().texts(), QStringList{QStringLiteral("Error de Base de Datos: Exception: sin red")});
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
    }

    void pagesReplaceTheRowsAndResetTheFilter() {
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
        screen.applyFilter(std::nullopt);
        QCOMPARE(screen.filteredItems().size(), 3);

        screen.applyFilter(QStringLiteral("tuerca"));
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
