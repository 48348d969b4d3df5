#include "l10n/app_localizations_resolver.h"
#include "ui/components/controls/app_search_bar.h"
#include "ui/components/tables/pagination_controls.h"
#include "ui/components/tables/searchable_table.h"
#include "ui/components/tables/table_header_list_view.h"
#include "utils/helpers/filter_helper.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

struct Item {
    QString name;
    QString upc;
    QString inventoryId;
};

using Table = SearchableTable<Item>;

QList<Item> page() {
    return {{"Bolt M6", "111", "inv-a"}, {"Nut M6", "222", "inv-b"}, {"bolt cover", "333", "inv-a"}};
}

QList<Table::Extractor> extractors() {
    return {[](const Item& item) { return item.name; }, [](const Item& item) { return item.upc; }};
}

// A screen in miniature: it owns the page and hands the table what its text filter leaves, on every keystroke.
struct Screen {
    explicit Screen(Table& shown) : table(shown) {
        table.setOnSearch([this](const std::optional<QString>& query) {
            queries.append(query);
            table.setItems(FilterHelper<Item>::applyFilter(items, query, predicate));
        });
        table.setItems(items);
    }
    Table& table;
    QList<Item> items = page();
    FilterHelper<Item>::Predicate predicate =
        FilterHelper<Item>::createMultiFieldPredicate({[](const Item& item) { return std::optional(item.name); },
                                                       [](const Item& item) { return std::optional(item.upc); }});
    QList<std::optional<QString>> queries;
};

QStringList namesOf(const Table& table) {
    QStringList names;
    for (int row = 0; row < table.dataView()->rows(); ++row)
        names.append(table.dataView()->cellText(row, 0));
    return names;
}

QPushButton* chip(const Table& table, int index) {
    return table.chips().at(index);
}

} // namespace

class TestSearchableTable final : public QObject {
    Q_OBJECT

private slots:
    void init() {
        AppLocalizationsResolver::setCurrentLocale(AppLocale::enUS());
        m_table = std::make_unique<Table>(QStringList{"Name", "UPC"}, extractors());
        m_table->resize(800, 600);
        m_table->setEmptyText(QStringLiteral("No items found"));
    }
    void cleanup() {
        m_table.reset();
        AppLocalizationsResolver::setCurrentLocale(std::nullopt);
    }

    void columnsAndExtractorsMustPairUp() {
        Table table(
            QStringList{"Name", "UPC"}, extractors() << [](const Item& item) { return item.inventoryId; });
        table.setItems(page());
        QVERIFY(table.showsColumnMismatch());
        QCOMPARE(table.findChild<QLabel*>("searchableTableMismatch")->text(),
                 QStringLiteral("Column labels and value extractors must have the same length"));
    }

    void typingFiltersThePageOnEveryKeystroke() {
        Screen screen(*m_table);
        m_table->show();
        QLineEdit* input = m_table->searchBar()->input();
        QCOMPARE(input->accessibleName(), QStringLiteral("Search..."));
        QTest::keyClicks(input, "BOL");
        QCOMPARE(screen.queries.size(), 3);
        QCOMPARE(namesOf(*m_table), QStringList({"Bolt M6", "bolt cover"}));
        // A trailing space is part of the query.
        input->clear();
        QTest::keyClicks(input, "m6");
        QCOMPARE(namesOf(*m_table), QStringList({"Bolt M6", "Nut M6"}));
        QTest::keyClick(input, Qt::Key_Space);
        QCOMPARE(namesOf(*m_table), QStringList{});
        QVERIFY(m_table->showsEmptyText());
        QCOMPARE(m_table->emptyLabel()->text(), QStringLiteral("No items found"));

        // The clear button empties the box and searches with no text.
        auto* clear = m_table->searchBar()->findChild<QToolButton*>("appSearchBarClear");
        QVERIFY(clear->isVisible());
        QCOMPARE(clear->accessibleName(), QStringLiteral("Clear search"));
        clear->click();
        QCOMPARE(screen.queries.last(), std::nullopt);
        QCOMPARE(input->text(), QString());
        QVERIFY(!clear->isVisible());
        QCOMPARE(namesOf(*m_table), QStringList({"Bolt M6", "Nut M6", "bolt cover"}));
    }

    void searchTextSurvivesNewRows() {
        Screen screen(*m_table);
        QTest::keyClicks(m_table->searchBar()->input(), "nut");
        // A page load hands the whole page back; the text stays in the box.
        m_table->setItems(page());
        QCOMPARE(m_table->searchText(), QStringLiteral("nut"));
        QCOMPARE(m_table->dataView()->rows(), 3);
    }

    void chipsNarrowTheRows() {
        Screen screen(*m_table);
        m_table->setFilterChips({{"Shop", [](const Item& item) { return item.inventoryId == "inv-a"; }},
                                 {"Van", [](const Item& item) { return item.inventoryId == "inv-z"; }}});
        QCOMPARE(m_table->chips().size(), 3);
        QCOMPARE(chip(*m_table, 0)->text(), QStringLiteral("All"));
        QVERIFY(chip(*m_table, 0)->isChecked());

        chip(*m_table, 1)->click();
        QCOMPARE(namesOf(*m_table), QStringList({"Bolt M6", "bolt cover"}));
        // Tapping the selected chip keeps it selected.
        chip(*m_table, 1)->click();
        QVERIFY(chip(*m_table, 1)->isChecked());
        QCOMPARE(m_table->selectedChip(), std::optional(0));

        // Chips narrow the text-filtered rows further, and survive searches and page loads.
        QTest::keyClicks(m_table->searchBar()->input(), "cover");
        QCOMPARE(namesOf(*m_table), QStringList{"bolt cover"});
        m_table->setItems(page());
        QCOMPARE(namesOf(*m_table), QStringList({"Bolt M6", "bolt cover"}));

        chip(*m_table, 2)->click();
        QVERIFY(m_table->showsEmptyText());
        chip(*m_table, 0)->click();
        QCOMPARE(m_table->selectedChip(), std::nullopt);
        QCOMPARE(m_table->dataView()->rows(), 3);
    }

    void noChipRowWithoutChips() {
        m_table->setItems(page());
        m_table->show();
        QVERIFY(m_table->chips().isEmpty());
        QVERIFY(!m_table->findChild<QScrollArea*>("searchableTableChips")->isVisible());
    }

    void pageControlsOnlyForSeveralPages_data() {
        QTest::addColumn<std::optional<PaginationInfo>>("pagination");
        QTest::addColumn<bool>("shown");
        QTest::newRow("none") << std::optional<PaginationInfo>() << false;
        QTest::newRow("one page") << std::optional<PaginationInfo>(PaginationInfo{1, 1}) << false;
        QTest::newRow("two pages") << std::optional<PaginationInfo>(PaginationInfo{2, 1, 2}) << true;
    }
    void pageControlsOnlyForSeveralPages() {
        QFETCH(std::optional<PaginationInfo>, pagination);
        QFETCH(bool, shown);
        QList<std::int64_t> pages;
        m_table->setOnPageChanged([&pages](std::int64_t page) { pages.append(page); });
        m_table->setItems(page());
        m_table->setPagination(pagination);
        m_table->show();
        QCOMPARE(m_table->paginationControls()->isVisible(), shown);
        if (shown) {
            for (QPushButton* next : m_table->paginationControls()->findChildren<QPushButton*>("paginationNext")) {
                if (next->isVisible())
                    next->click();
            }
            QCOMPARE(pages, QList<std::int64_t>{2});
        }
    }

    void rowTapsOnlyWithCallback() {
        m_table->setItems(page());
        m_table->show();
        TableDataView* view = m_table->dataView();
        const QPoint second = view->visualRect(view->model()->index(1, 0)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second);

        QStringList tapped;
        m_table->setOnRowTap([&tapped](const Item& item) { tapped.append(item.upc); });
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second);
        view->setFocus();
        view->setCurrentIndex(view->model()->index(2, 0));
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(tapped, QStringList({"222", "333"}));
    }

    void keysMoveBetweenTheSearchBoxAndTheRows() {
        Screen screen(*m_table);
        QStringList tapped;
        m_table->setOnRowTap([&tapped](const Item& item) { tapped.append(item.name); });
        m_table->show();
        QApplication::setActiveWindow(m_table.get());
        QLineEdit* box = m_table->searchBar()->input();
        TableDataView* view = m_table->dataView();
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());

        QTest::keyClicks(box, QStringLiteral("bolt"));
        QTest::keyClick(box, Qt::Key_Down);
        QVERIFY(view->hasFocus());
        QCOMPARE(view->currentIndex().row(), 0);
        // The keyboard's row is highlighted as a hovered one.
        QVERIFY(view->rowColour(0) != QColor::fromRgba(TableDataView::evenRowColour));
        QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(tapped, QStringList{QStringLiteral("bolt cover")});

        // Escape goes back with the text selected, so that typing starts afresh.
        QTest::keyClick(view, Qt::Key_Escape);
        QVERIFY(box->hasFocus());
        QCOMPARE(box->selectedText(), QStringLiteral("bolt"));
        // A second visit starts at the first row again; Up from it goes back too.
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(view->currentIndex().row(), 0);
        QTest::keyClick(view, Qt::Key_Up);
        QVERIFY(box->hasFocus());

        // Without rows, Down stays in the box.
        QTest::keyClicks(box, QStringLiteral("zz"));
        QVERIFY(m_table->showsEmptyText());
        QTest::keyClick(box, Qt::Key_Down);
        QVERIFY(box->hasFocus());
        QCOMPARE(tapped.size(), 1);
    }

    void rowColoursAndHover() {
        m_table->setItems(page());
        m_table->show();
        TableDataView* view = m_table->dataView();
        const QColor grey = QColor::fromRgba(TableDataView::evenRowColour);
        QCOMPARE(view->rowColour(0), grey);
        QCOMPARE(view->rowColour(1), QColor(Qt::white));
        QCOMPARE(view->rowColour(2), grey);

        QTest::mouseMove(view->viewport(), view->visualRect(view->model()->index(2, 1)).center());
        QCOMPARE(view->hoveredRow(), std::optional(2));
        QVERIFY(view->rowColour(2) != grey);
        QCOMPARE(view->rowColour(0), grey);
        // Fewer rows than the hovered index needs: the index is forgotten.
        m_table->setItems(page().mid(0, 2));
        QCOMPARE(view->hoveredRow(), std::nullopt);
    }

    void trailingColumnHoldsControlPerRow() {
        m_table->setTrailingColumn(
            "Stock", [](const Item& item) { return QStringLiteral("In ") + item.inventoryId; },
            [](const Item& item) { return new QLabel(item.inventoryId); });
        m_table->setItems(page());
        m_table->show();
        TableDataView* view = m_table->dataView();
        QCOMPARE(view->model()->columnCount(), 3);
        QCOMPARE(view->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Stock"));
        auto* cell = view->indexWidget(view->model()->index(1, 2));
        QVERIFY(cell);
        QCOMPARE(cell->findChild<QLabel*>()->text(), QStringLiteral("inv-b"));
        // The control draws the cell; a screen reader reads its text under the column's header.
        QCOMPARE(view->model()->index(1, 2).data(Qt::DisplayRole), QVariant());
        QAccessibleTableInterface* cells = QAccessible::queryAccessibleInterface(view)->tableInterface();
        QCOMPARE(cells->columnDescription(2), QStringLiteral("Stock"));
        QCOMPARE(cells->cellAt(1, 2)->text(QAccessible::Name), QStringLiteral("In inv-b"));
        QVERIFY(view->horizontalHeader()->sectionSize(2) >=
                view->horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("Stock")));
    }

    void columnsAreAsWideAsTheirTextsNeed() {
        Table table(QStringList{"Product name", "Bar code of the item"}, extractors());
        table.resize(800, 600);
        QList<Item> items = page();
        items[0].name = QStringLiteral("Hexagonal bolt M6 x 30 with a name longer than the table is wide, by far");
        table.setItems(items);
        table.show();
        TableDataView* view = table.dataView();
        const QHeaderView* header = view->horizontalHeader();
        const int codeWidth = view->fontMetrics().horizontalAdvance(QStringLiteral("333"));
        // The long name gives way; the short codes stay whole, and the columns fill the width.
        QVERIFY(header->sectionSize(1) > codeWidth);
        QVERIFY(header->sectionSize(0) > header->sectionSize(1));
        QCOMPARE(header->sectionSize(0) + header->sectionSize(1), view->viewport()->width());
        QCOMPARE(header->height(), 44);

        // A narrow table wraps its headers onto more lines rather than cutting them.
        table.resize(200, 600);
        QTRY_VERIFY(header->height() > 44);
        QCOMPARE(header->sectionSize(0) + header->sectionSize(1), view->viewport()->width());
    }

    void headerListViewScrollsBeyondItsMaximumHeight() {
        TableHeaderListView list({"Product", "Qty", "Subtotal", ""}, {7, 3, 2, 2}, 200);
        const auto builder = [](int index) {
            auto* row = new QLabel(QString::number(index));
            row->setFixedHeight(40);
            return row;
        };
        list.setRows(2, builder);
        list.resize(500, list.sizeHint().height());
        list.show();
        auto* rows = list.findChild<QScrollArea*>("tableHeaderListRows");
        QCOMPARE(rows->height(), 80);
        list.setRows(10, builder);
        QVERIFY(list.sizeHint().height() <= 200);
        QVERIFY(rows->height() < 400);
        QCOMPARE(list.rowCount(), 10);
    }

    void headerLabelsTooLongForTheirShareEndInAnEllipsis() {
        TableHeaderListView list({"Product", "Subtotal"}, {7, 1}, 200);
        list.resize(1000, 100);
        list.show();
        const QList<QLabel*> labels = list.findChild<QWidget*>("tableHeaderRow")->findChildren<QLabel*>();
        QCOMPARE(labels.at(1)->text(), QStringLiteral("Subtotal"));
        QVERIFY(labels.at(1)->toolTip().isEmpty());

        list.resize(200, 100);
        QTRY_VERIFY(labels.at(1)->text().endsWith(QChar(0x2026)));
        QCOMPARE(labels.at(1)->toolTip(), QStringLiteral("Subtotal"));
        QCOMPARE(labels.at(1)->accessibleName(), QStringLiteral("Subtotal"));
    }

private:
    std::unique_ptr<Table> m_table;
};

QTEST_MAIN(TestSearchableTable)
#include "test_searchable_table.moc"
