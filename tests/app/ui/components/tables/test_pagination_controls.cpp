#include "l10n/app_localizations_resolver.h"
#include "ui/components/tables/pagination_controls.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

QString windowText(std::int64_t current, std::int64_t total) {
    QStringList parts;
    for (const std::optional<std::int64_t>& page : PaginationControls::pageNumbers(current, total))
        parts.append(page ? QString::number(*page) : QStringLiteral("..."));
    return parts.join(' ');
}

// What the row shows between the arrows, left to right.
QString shownText(const PaginationControls& controls) {
    QList<QWidget*> shown;
    for (QWidget* widget : controls.findChildren<QWidget*>()) {
        const bool page = widget->objectName() == QStringLiteral("paginationPage");
        const bool gap = widget->objectName() == QStringLiteral("paginationEllipsis");
        if ((page || gap) && !widget->isHidden() && !widget->parentWidget()->isHidden())
            shown.append(widget);
    }
    std::sort(shown.begin(), shown.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    QStringList parts;
    for (QWidget* widget : shown) {
        if (auto* button = qobject_cast<QPushButton*>(widget))
            parts.append(button->text());
        else
            parts.append(static_cast<QLabel*>(widget)->text());
    }
    return parts.join(' ');
}

PaginationInfo pageOf(std::int64_t current, std::int64_t total) {
    return {total, current, current < total ? std::optional(current + 1) : std::nullopt,
            current > 1 ? std::optional(current - 1) : std::nullopt};
}

} // namespace

class TestPaginationControls final : public QObject {
    Q_OBJECT

private slots:
    void pageWindow_data() {
        QTest::addColumn<qint64>("current");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("buttons");
        QTest::newRow("1 of 2") << 1LL << 2LL << "1 2";
        QTest::newRow("1 of 10") << 1LL << 10LL << "1 2 3 4 5 ... 10";
        QTest::newRow("4 of 10") << 4LL << 10LL << "1 2 3 4 5 6 ... 10";
        QTest::newRow("5 of 10") << 5LL << 10LL << "1 ... 3 4 5 6 7 ... 10";
        QTest::newRow("7 of 10") << 7LL << 10LL << "1 ... 5 6 7 8 9 10";
        QTest::newRow("10 of 10") << 10LL << 10LL << "1 ... 6 7 8 9 10";
        QTest::newRow("3 of 6") << 3LL << 6LL << "1 2 3 4 5 6";
        QTest::newRow("2 of 7") << 2LL << 7LL << "1 2 3 4 5 ... 7";
        QTest::newRow("1 of 1") << 1LL << 1LL << "1";
        QTest::newRow("no pages") << 0LL << 0LL << "";
    }
    void pageWindow() {
        QFETCH(qint64, current);
        QFETCH(qint64, total);
        QFETCH(QString, buttons);
        QCOMPARE(windowText(current, total), buttons);
        PaginationControls controls;
        controls.setPagination(pageOf(current, total));
        controls.resize(800, 60);
        controls.show();
        QCOMPARE(shownText(controls), buttons);
    }

    void arrowsFollowPrevAndNext() {
        AppLocalizationsResolver::setCurrentLocale(AppLocale::enUS());
        QList<std::int64_t> asked;
        PaginationControls controls;
        controls.setOnPageChanged([&asked](std::int64_t page) { asked.append(page); });
        controls.setPagination({5, 1, 2, std::nullopt});
        QVERIFY(!findButton(controls, "paginationPrevious")->isEnabled());
        QCOMPARE(findButton(controls, "paginationPrevious")->accessibleName(), QStringLiteral("Previous page"));
        findButton(controls, "paginationNext")->click();

        controls.setPagination({5, 5, std::nullopt, 4});
        QVERIFY(!findButton(controls, "paginationNext")->isEnabled());
        findButton(controls, "paginationPrevious")->click();
        // The current page's button reloads it.
        for (QPushButton* button : controls.findChildren<QPushButton*>("paginationPage")) {
            if (button->isVisibleTo(&controls) && button->text() == QStringLiteral("5"))
                button->click();
        }
        QCOMPARE(asked, (QList<std::int64_t>{2, 4, 5}));
        AppLocalizationsResolver::setCurrentLocale(std::nullopt);
    }

private:
    static QPushButton* findButton(const PaginationControls& controls, const char* name) {
        for (QPushButton* button : controls.findChildren<QPushButton*>(name)) {
            if (!button->parentWidget()->isHidden() && button->parentWidget()->parentWidget() == &controls)
                return button;
        }
        return nullptr;
    }
};

QTEST_MAIN(TestPaginationControls)
#include "test_pagination_controls.moc"
