/*
 * Checks SingleDateSelector, a button that shows either its label or the chosen date and opens a
 * calendar limited to a first and last date. It also checks DateRangeSelector, which pairs a start
 * selector with an end selector and emits rangeChanged carrying both optional dates. The slots
 * cover the clear button, the picker's limits, and the rule that a start picked after the end
 * clears the end. They also check that the end picker's minimum follows the start, and that labels
 * are taken from the locale at construction. OptionalDate is the type carried in the signal
 * arguments and in the data columns.
 */
#include "l10n/app_localizations_resolver.h"
#include "ui/components/selectors/date_range_selector.h"
#include "ui/components/selectors/single_date_selector.h"

#include <QCalendarWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using OptionalDate = std::optional<QDate>;

class TestDateSelectors final : public QObject {
    Q_OBJECT

private slots:
    void singleSelectorShowsDateOrLabel() {
        SingleDateSelector selector(QStringLiteral("Desde"), QDate(2020, 1, 1), QDate(2030, 1, 1));
        selector.setAllowClear(true);
        selector.show();
        auto* box = selector.findChild<QPushButton*>(QStringLiteral("dateSelectorBox"));
        auto* clear = selector.findChild<QToolButton*>(QStringLiteral("dateSelectorClear"));
        // With no value set, the box shows the label and the clear button stays hidden.
        QCOMPARE(box->text(), QStringLiteral("Desde"));
        QVERIFY(!clear->isVisible());

        selector.setValue(QDate(2025, 3, 5));
        // The date is shown as day/month/year without leading zeros: 5 March 2025 becomes
        // "5/3/2025".
        QCOMPARE(box->text(), QStringLiteral("5/3/2025"));
        QVERIFY(clear->isVisible());
        QCOMPARE(clear->accessibleName(), QStringLiteral("Borrar fecha"));

        QSignalSpy changed(&selector, &SingleDateSelector::dateChanged);
        // Picking the date that is already set emits nothing.
        selector.pickDate(QDate(2025, 3, 5));
        QCOMPARE(changed.count(), 0);
        // Clearing emits once with nullopt and brings the label back.
        QTest::mouseClick(clear, Qt::LeftButton);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<OptionalDate>(), std::nullopt);
        QCOMPARE(box->text(), QStringLiteral("Desde"));
    }

    void pickerStartsWithinLimits() {
        const QDate today = QDate::currentDate();
        SingleDateSelector selector(QStringLiteral("Hasta"), today.addDays(10), today.addDays(40));
        selector.show();
        selector.openPicker();
        auto* calendar = selector.findChild<QCalendarWidget*>();
        QVERIFY(calendar);
        // With no value set, the picker opens on the first allowed date, here ten days from today.
        QCOMPARE(calendar->selectedDate(), today.addDays(10));
        QCOMPARE(calendar->minimumDate(), today.addDays(10));
        QCOMPARE(calendar->maximumDate(), today.addDays(40));

        QSignalSpy changed(&selector, &SingleDateSelector::dateChanged);
        // Emitting clicked directly stands in for a click on the calendar; the selector takes the
        // date and emits once.
        emit calendar->clicked(today.addDays(12));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(selector.value(), today.addDays(12));
    }

    void rangeRules_data() {
        QTest::addColumn<OptionalDate>("newStart");
        QTest::addColumn<OptionalDate>("end");
        // The end is 10 June; picking 12 June as the start clears the end, so rangeChanged carries
        // 12 June and none.
        QTest::newRow("start after the end clears it") << OptionalDate(QDate(2025, 6, 12)) << OptionalDate();
        QTest::newRow("start before the end keeps it")
            << OptionalDate(QDate(2025, 6, 8)) << OptionalDate(QDate(2025, 6, 10));
        // A start on the same day as the end is valid and keeps the end.
        QTest::newRow("start on the end keeps it")
            << OptionalDate(QDate(2025, 6, 10)) << OptionalDate(QDate(2025, 6, 10));
        QTest::newRow("clearing the start keeps the end") << OptionalDate() << OptionalDate(QDate(2025, 6, 10));
    }
    void rangeRules() {
        QFETCH(OptionalDate, newStart);
        QFETCH(OptionalDate, end);
        DateRangeSelector range;
        range.setRange(QDate(2025, 6, 1), QDate(2025, 6, 10));
        QSignalSpy changed(&range, &DateRangeSelector::rangeChanged);
        if (newStart)
            range.startSelector()->pickDate(*newStart);
        else
            range.startSelector()->clear();
        // Exactly one rangeChanged is emitted for each change, even when the end is cleared along
        // with it.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<OptionalDate>(), newStart);
        QCOMPARE(changed.at(0).at(1).value<OptionalDate>(), end);
        QCOMPARE(range.endSelector()->value(), end);
    }

    void endPickerStartsAtTheStart() {
        DateRangeSelector range;
        const QDate lastDate = QDate::currentDate().addDays(365);
        // By default both selectors start at 1 January 2020, and the end selector ends 365 days
        // after today.
        QCOMPARE(range.startSelector()->firstDate(), QDate(2020, 1, 1));
        QCOMPARE(range.endSelector()->firstDate(), QDate(2020, 1, 1));
        QCOMPARE(range.endSelector()->lastDate(), lastDate);

        range.startSelector()->pickDate(QDate(2024, 2, 3));
        range.show();
        range.endSelector()->openPicker();
        auto* calendar = range.endSelector()->findChild<QCalendarWidget*>();
        // After the start is picked as 3 February 2024, the end calendar's minimum becomes that
        // date.
        QCOMPARE(calendar->minimumDate(), QDate(2024, 2, 3));
        QCOMPARE(calendar->maximumDate(), lastDate);

        QSignalSpy changed(&range, &DateRangeSelector::rangeChanged);
        range.endSelector()->pickDate(QDate(2024, 3, 1));
        QCOMPARE(changed.at(0).at(1).value<OptionalDate>(), QDate(2024, 3, 1));
        QCOMPARE(range.end(), QDate(2024, 3, 1));
    }

    void labelsFollowTheLanguage() {
        AppLocalizationsResolver::setCurrentLocale(AppLocale::enUS());
        DateRangeSelector range;
        // The labels are fixed when the selector is built, so resetting the locale right after
        // leaves the English labels in place.
        AppLocalizationsResolver::setCurrentLocale(std::nullopt);
        QCOMPARE(range.startSelector()->findChild<QPushButton*>()->text(), QStringLiteral("From"));
        QCOMPARE(range.endSelector()->findChild<QPushButton*>()->text(), QStringLiteral("To"));
    }
};

QTEST_MAIN(TestDateSelectors)
#include "test_date_selectors.moc"
