/*
 * Checks ColumnWidths::share, which turns the widths the columns want into widths that fill an
 * available total. The first table covers scaling up, rounding, keeping narrow columns whole while
 * wide ones split the rest, zero wants, zero room and no columns. The second table also passes the
 * widths of the rows' cells and of the headers' longest words as further needs. QTEST_GUILESS_MAIN
 * fits because no widget is created.
 */
#include "ui/components/tables/column_widths.h"

#include <QTest>

class TestColumnWidths final : public QObject {
    Q_OBJECT

private slots:
    void sharesTheWidth_data() {
        QTest::addColumn<QList<int>>("wanted");
        QTest::addColumn<int>("available");
        QTest::addColumn<QList<int>>("widths");
        QTest::newRow("exact fit") << QList<int>{100, 50} << 150 << QList<int>{100, 50};
        // Twice the room doubles each: 100 and 50 become 200 and 100.
        QTest::newRow("room left grows each in proportion") << QList<int>{100, 50} << 300 << QList<int>{200, 100};
        // 10 split three ways gives 3 each, and the leftover 1 goes to the last column: 3, 3, 4.
        QTest::newRow("rounding goes to the last column") << QList<int>{1, 1, 1} << 10 << QList<int>{3, 3, 4};
        QTest::newRow("narrow columns stay whole, the wide share the rest")
            << QList<int>{300, 60, 250, 50} << 400 << QList<int>{145, 60, 145, 50};
        QTest::newRow("all wide: equal shares") << QList<int>{300, 200, 400} << 300 << QList<int>{100, 100, 100};
        QTest::newRow("columns asking nothing still get a share") << QList<int>{0, 0} << 100 << QList<int>{50, 50};
        // Zero room still gives every column one pixel.
        QTest::newRow("no room: a pixel each") << QList<int>{80, 90} << 0 << QList<int>{1, 1};
        QTest::newRow("no columns") << QList<int>{} << 500 << QList<int>{};
    }
    void sharesTheWidth() {
        QFETCH(QList<int>, wanted);
        QFETCH(int, available);
        QFETCH(QList<int>, widths);
        QCOMPARE(ColumnWidths::share(wanted, available), widths);
    }

    // A name, a code, a count under a long header and a price, too many for the table: the rows' texts come first,
    // then the headers' words, then what the whole texts and two-line headers want.
    void sharesByNeed_data() {
        QTest::addColumn<int>("available");
        QTest::addColumn<QList<int>>("widths");
        // Each row sums to the available width: 72 + 72 + 62 + 84 = 290, with the price at its
        // full 84 and the count below its 90 header word.
        QTest::newRow("the price stays whole, the count's header gives way") << 290 << QList<int>{72, 72, 62, 84};
        // 420 meets every header word and the 120 code cell, and the remaining 126 goes to the
        // name.
        QTest::newRow("room for the headers' words: the rest goes to the long texts")
            << 420 << QList<int>{126, 120, 90, 84};
        // 544 is exactly the sum of the wanted widths, so the result equals them.
        QTest::newRow("everything fits: the needs change nothing") << 544 << QList<int>{250, 120, 90, 84};
    }
    void sharesByNeed() {
        QFETCH(int, available);
        QFETCH(QList<int>, widths);
        const QList<int> cells{250, 120, 44, 74};
        const QList<int> headerWords{70, 50, 90, 84};
        QCOMPARE(ColumnWidths::share({250, 120, 90, 84}, available, {cells, headerWords}), widths);
    }
};

// Runs without a QApplication, since only plain lists are compared.
QTEST_GUILESS_MAIN(TestColumnWidths)
#include "test_column_widths.moc"
