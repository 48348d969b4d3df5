/*
 * Checks ResponsiveColumns, which places two widgets side by side when its width is at least 640
 * and stacks them otherwise. The data rows straddle that threshold: 639 stacks and 640 splits.
 * Side by side, the widgets share a top edge and, with default stretch, equal widths. Stacked,
 * each takes the full width and the second sits below the first.
 */
#include "ui/components/layout/responsive_columns.h"

#include <QTest>

class TestResponsiveColumns final : public QObject {
    Q_OBJECT

private slots:
    void switchesAt640_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("twoColumns");
        QTest::newRow("500") << 500 << false;
        QTest::newRow("639") << 639 << false;
        QTest::newRow("640") << 640 << true;
        QTest::newRow("1280") << 1280 << true;
    }
    void switchesAt640() {
        QFETCH(int, width);
        QFETCH(bool, twoColumns);
        auto* first = new QWidget;
        auto* second = new QWidget;
        // A minimum height keeps both widgets tall enough that the stacked check compares real
        // heights.
        first->setMinimumHeight(50);
        second->setMinimumHeight(50);
        ResponsiveColumns columns(first, second);
        columns.resize(width, 400);
        columns.show();
        // Waiting for exposure lets the layout run before any geometry is read.
        QVERIFY(QTest::qWaitForWindowExposed(&columns));
        QCOMPARE(columns.isTwoColumns(), twoColumns);
        if (twoColumns) {
            QCOMPARE(first->y(), second->y());
            QVERIFY(first->geometry().right() < second->x());
            QCOMPARE(first->width(), second->width());
        } else {
            QCOMPARE(first->x(), second->x());
            QVERIFY(first->geometry().bottom() < second->y());
            QCOMPARE(first->width(), width);
        }
    }

    void followsResizes() {
        ResponsiveColumns columns(new QWidget, new QWidget);
        // A 2 to 1 stretch makes the first column wider when the widgets sit side by side.
        columns.setStretch(2, 1);
        columns.resize(900, 300);
        columns.show();
        QVERIFY(columns.isTwoColumns());
        QVERIFY(columns.first()->width() > columns.second()->width());
        // The mode is read right after each resize, with no event processing, and flips both ways
        // as the width crosses 640.
        columns.resize(600, 300);
        QVERIFY(!columns.isTwoColumns());
        columns.resize(700, 300);
        QVERIFY(columns.isTwoColumns());
    }
};

QTEST_MAIN(TestResponsiveColumns)
#include "test_responsive_columns.moc"
