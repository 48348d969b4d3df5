// The decisions of the Inventory screens without widgets: when batch entries are the same, how they merge, which
// entry a code's lookups and the forms give, the codes waiting on a lookup, and the differences of a count.

#include "ui/screens/inventory/booking_rules.h"
#include "ui/screens/inventory/counting_rules.h"
#include "ui/screens/inventory/difference_calculator.h"
#include "ui/screens/inventory/pending_scans.h"

#include <QtTest>

namespace {

InventoryItem item(const QString& id, const QString& upc, std::int64_t quantity, const QString& name = {}) {
    InventoryItem entry;
    entry.id = id;
    entry.inventoryId = QStringLiteral("inv-1");
    entry.upc = upc;
    entry.name = name.isEmpty() ? QStringLiteral("Item ") + upc : name;
    entry.quantity = quantity;
    entry.priceBuy = JsonNumber::integral(2);
    entry.priceSell = JsonNumber::fractional(3.5);
    return entry;
}

using Opt = std::optional<InventoryItem>;

} // namespace

class InventoryRulesTest final : public QObject {
    Q_OBJECT

private slots:
    void bookingMatchesByTrimmedUpcAndAddsQuantities() {
        const InventoryItem held = item(QString(), QStringLiteral("8400"), 3, QStringLiteral("Held"));
        const InventoryItem arriving = item(QStringLiteral("s1"), QStringLiteral(" 8400 "), 2, QStringLiteral("New"));
        QCOMPARE(BookingRules::entryKey(arriving), BookingRules::entryKey(held));
        const InventoryItem merged = BookingRules::merge(held, arriving);
        QCOMPARE(merged.quantity, 5);
        QCOMPARE(merged.name, QStringLiteral("Held"));
        QCOMPARE(merged.id, QString());
        // A scan matches exactly: surrounding spaces do not.
        const QList<InventoryItem> batch{item({}, QStringLiteral(" 1 "), 1), item({}, QStringLiteral("1"), 1)};
        QCOMPARE(BookingRules::indexOfCode(batch, QStringLiteral("1")), std::optional<qsizetype>(1));
        QCOMPARE(BookingRules::indexOfCode(batch, QStringLiteral("2")), std::nullopt);
    }

    void bookingEntryFromLookups_data() {
        QTest::addColumn<Opt>("stored");
        QTest::addColumn<Opt>("inWorkshop");
        QTest::addColumn<Opt>("entry");
        const InventoryItem stored = item(QStringLiteral("s1"), QStringLiteral("77"), 40);
        InventoryItem elsewhere = item(QStringLiteral("o9"), QStringLiteral("77"), 12);
        elsewhere.inventoryId = QStringLiteral("inv-other");
        InventoryItem copied = elsewhere.copyWith(3);
        copied.id.clear();
        copied.inventoryId = QStringLiteral("inv-1");
        InventoryItem blankName = stored;
        blankName.name = QStringLiteral("  ");

        QTest::newRow("stored here") << Opt(stored) << Opt(elsewhere) << Opt(stored.copyWith(3));
        QTest::newRow("only in another inventory") << Opt() << Opt(elsewhere) << Opt(copied);
        QTest::newRow("stored without a name, copied from the workshop")
            << Opt(blankName) << Opt(elsewhere) << Opt(copied);
        QTest::newRow("found nowhere") << Opt() << Opt() << Opt();
        QTest::newRow("found only without a name") << Opt(blankName) << Opt(blankName) << Opt();
    }

    void bookingEntryFromLookups() {
        QFETCH(Opt, stored);
        QFETCH(Opt, inWorkshop);
        QFETCH(Opt, entry);
        QCOMPARE(BookingRules::entryFromLookups(QStringLiteral("inv-1"), stored, inWorkshop, 3), entry);
    }

    void bookingFormResult() {
        FormValues values;
        values.insert(QStringLiteral("name"), QStringLiteral("Typed"));
        values.insert(QStringLiteral("upc"), QStringLiteral("55"));
        values.insert(QStringLiteral("price_buy"), 1.5);
        values.insert(QStringLiteral("price_sell"), 2.0);
        values.insert(QStringLiteral("quantity"), QVariant::fromValue(qint64{4}));
        const InventoryItem entered = BookingRules::enteredItem(values, QStringLiteral("inv-1"));
        QCOMPARE(entered.id, QString());
        QCOMPARE(entered.inventoryId, QStringLiteral("inv-1"));
        QCOMPARE(entered.priceBuy, JsonNumber::fractional(1.5));
        QCOMPARE(entered.quantity, 4);

        const InventoryItem stored = item(QStringLiteral("s1"), QStringLiteral("55"), 90, QStringLiteral("Stored"));
        // Adding: the stored item wins with the typed quantity; without one, what was typed.
        QVERIFY(BookingRules::formNeedsLookup(std::nullopt));
        QCOMPARE(BookingRules::formResult(entered, std::nullopt, stored), stored.copyWith(4));
        QCOMPARE(BookingRules::formResult(entered, std::nullopt, std::nullopt), entered);
        // Editing a new entry looks up too; editing a stored one keeps its id and takes what was typed.
        const InventoryItem fresh = item(QString(), QStringLiteral("55"), 1);
        QVERIFY(BookingRules::formNeedsLookup(fresh));
        QCOMPARE(BookingRules::formResult(entered, fresh, stored), stored.copyWith(4));
        QVERIFY(!BookingRules::formNeedsLookup(stored));
        InventoryItem kept = entered;
        kept.id = QStringLiteral("s1");
        QCOMPARE(BookingRules::formResult(entered, stored, std::nullopt), kept);
    }

    void whatABookingLeaves_data() {
        QTest::addColumn<QList<InventoryItem>>("batch");
        QTest::addColumn<QList<InventoryItem>>("booked");
        QTest::addColumn<QList<std::int64_t>>("left");
        const InventoryItem a = item({}, QStringLiteral("A"), 3);
        const InventoryItem b = item({}, QStringLiteral("B"), 2);
        QTest::newRow("all booked") << QList{a, b} << QList{a, b} << QList<std::int64_t>{0, 0};
        QTest::newRow("one not booked") << QList{a, b} << QList{b} << QList<std::int64_t>{3, 0};
        QTest::newRow("nothing booked") << QList{a, b} << QList<InventoryItem>{} << QList<std::int64_t>{3, 2};
        QTest::newRow("read again while booking")
            << QList{a.copyWith(5), b} << QList{a, b} << QList<std::int64_t>{2, 0};
        QTest::newRow("read first while booking")
            << QList{a, b, item({}, QStringLiteral("C"), 1)} << QList{a, b} << QList<std::int64_t>{0, 0, 1};
        QTest::newRow("matched without surrounding spaces")
            << QList{item({}, QStringLiteral(" A"), 3)} << QList{a} << QList<std::int64_t>{0};
    }

    void whatABookingLeaves() {
        QFETCH(QList<InventoryItem>, batch);
        QFETCH(QList<InventoryItem>, booked);
        QFETCH(QList<std::int64_t>, left);
        QCOMPARE(BookingRules::quantitiesAfterBooking(batch, booked), left);
    }

    void countingReplacesQuantitiesAndNamesUnknownCodes() {
        const InventoryItem held = item(QStringLiteral("s1"), QStringLiteral("1"), 5);
        QCOMPARE(CountingRules::entryKey(held), QStringLiteral("s1"));
        QCOMPARE(CountingRules::merge(held, item(QStringLiteral("s1"), QStringLiteral("1"), 7, QStringLiteral("X"))),
                 held.copyWith(7));
        const InventoryItem unknown = CountingRules::newCodeEntry(QStringLiteral("999"), QStringLiteral("inv-1"), 0);
        QCOMPARE(unknown.id, QStringLiteral("999"));
        QCOMPARE(unknown.upc, QStringLiteral("999"));
        QCOMPARE(unknown.name, QStringLiteral("999"));
        QCOMPARE(unknown.quantity, 0);
        QCOMPARE(unknown.priceSell.toDouble(), 0.0);
    }

    void countingFormResult_data() {
        QTest::addColumn<Opt>("edited");
        QTest::addColumn<Opt>("stored");
        QTest::addColumn<InventoryItem>("result");
        InventoryItem entered;
        entered.inventoryId = QStringLiteral("inv-1");
        entered.upc = QStringLiteral("42");
        entered.quantity = 7;
        const InventoryItem stored = item(QStringLiteral("s42"), QStringLiteral("42"), 3);
        const InventoryItem edited = item(QStringLiteral("s1"), QStringLiteral("1"), 9);

        QTest::newRow("edited entry: its own, with the typed quantity and UPC")
            << Opt(edited) << Opt(stored) << edited.copyWith(7, QStringLiteral("42"));
        QTest::newRow("added, stored") << Opt() << Opt(stored) << stored.copyWith(7);
        QTest::newRow("added, unknown") << Opt() << Opt()
                                        << CountingRules::newCodeEntry(QStringLiteral("42"), QStringLiteral("inv-1"),
                                                                       7);
    }

    void countingFormResult() {
        QFETCH(Opt, edited);
        QFETCH(Opt, stored);
        QFETCH(InventoryItem, result);
        InventoryItem entered;
        entered.inventoryId = QStringLiteral("inv-1");
        entered.upc = QStringLiteral("42");
        entered.quantity = 7;
        QCOMPARE(CountingRules::formResult(entered, edited, stored), result);
    }

    void pendingScansCountRepeatsAndQueueForms() {
        PendingScans pending;
        QCOMPARE(pending.scan(QStringLiteral("A")), PendingScans::Outcome::startLookup);
        QCOMPARE(pending.scan(QStringLiteral("B")), PendingScans::Outcome::startLookup);
        QCOMPARE(pending.scan(QStringLiteral("A")), PendingScans::Outcome::counted);
        QCOMPARE(pending.scan(QStringLiteral("C")), PendingScans::Outcome::startLookup);
        QCOMPARE(pending.totalCount(), 4);

        // C misses first, then B; A is found with both its reads.
        pending.missed(QStringLiteral("C"));
        QCOMPARE(pending.scan(QStringLiteral("C")), PendingScans::Outcome::counted);
        pending.missed(QStringLiteral("B"));
        QCOMPARE(pending.found(QStringLiteral("A")), 2);
        QCOMPARE(pending.found(QStringLiteral("A")), 0);
        using W = PendingScans::Waiting;
        QCOMPARE(pending.takeNextForForm(), std::optional(W{QStringLiteral("C"), 2}));
        QCOMPARE(pending.takeNextForForm(), std::optional(W{QStringLiteral("B"), 1}));
        QCOMPARE(pending.takeNextForForm(), std::nullopt);
        QVERIFY(pending.isEmpty());
        // Once its form has opened a code starts over.
        QCOMPARE(pending.scan(QStringLiteral("C")), PendingScans::Outcome::startLookup);
    }

    void pendingScansHoldAFailedLookupUntilItIsRetried() {
        PendingScans pending;
        pending.scan(QStringLiteral("A"));
        pending.scan(QStringLiteral("B"));
        pending.failed(QStringLiteral("A"));
        QVERIFY(pending.isLookingUp());
        pending.missed(QStringLiteral("B"));
        QVERIFY(!pending.isLookingUp());
        // Held: read again it is counted, it opens no form, and it keeps the screen from being left unasked.
        QCOMPARE(pending.scan(QStringLiteral("A")), PendingScans::Outcome::counted);
        using W = PendingScans::Waiting;
        QCOMPARE(pending.takeNextForForm(), std::optional(W{QStringLiteral("B"), 1}));
        QCOMPARE(pending.takeNextForForm(), std::nullopt);
        QCOMPARE(pending.totalCount(), 2);

        QCOMPARE(pending.retryHeld(), QStringList{QStringLiteral("A")});
        QVERIFY(pending.isLookingUp());
        QCOMPARE(pending.retryHeld(), QStringList());
        QCOMPARE(pending.found(QStringLiteral("A")), 2);
        QVERIFY(pending.isEmpty());
    }

    void differences_data() {
        QTest::addColumn<QList<InventoryItem>>("stored");
        QTest::addColumn<QList<InventoryItem>>("reviewed");
        QTest::addColumn<QList<InventoryDifference>>("differences");
        const InventoryItem a5 = item(QStringLiteral("a"), QStringLiteral("A"), 5);
        const InventoryItem b2 = item(QStringLiteral("b"), QStringLiteral("B"), 2);
        const InventoryItem c1 = CountingRules::newCodeEntry(QStringLiteral("C"), QStringLiteral("inv-1"), 1);
        const InventoryItem a4 = a5.copyWith(4);

        QTest::newRow("new then missing, nothing for an equal count")
            << QList{a5, b2} << QList{a5, c1}
            << QList<InventoryDifference>{{std::nullopt, c1, DifferenceType::newItem},
                                          {b2, std::nullopt, DifferenceType::missing}};
        QTest::newRow("quantity difference")
            << QList{a5} << QList{a4} << QList<InventoryDifference>{{a5, a4, DifferenceType::quantityDiff}};
        QTest::newRow("counted entries in counting order, missing in stored order")
            << QList{a5, b2, item(QStringLiteral("d"), QStringLiteral("D"), 1)} << QList{c1, a4}
            << QList<InventoryDifference>{
                   {std::nullopt, c1, DifferenceType::newItem},
                   {a5, a4, DifferenceType::quantityDiff},
                   {b2, std::nullopt, DifferenceType::missing},
                   {item(QStringLiteral("d"), QStringLiteral("D"), 1), std::nullopt, DifferenceType::missing}};
        QTest::newRow("UPCs match exactly")
            << QList{a5} << QList{item(QStringLiteral("a"), QStringLiteral(" A"), 5)}
            << QList<InventoryDifference>{
                   {std::nullopt, item(QStringLiteral("a"), QStringLiteral(" A"), 5), DifferenceType::newItem},
                   {a5, std::nullopt, DifferenceType::missing}};
        QTest::newRow("a count of zero against stock")
            << QList{b2} << QList{b2.copyWith(0)}
            << QList<InventoryDifference>{{b2, b2.copyWith(0), DifferenceType::quantityDiff}};
        QTest::newRow("nothing counted, nothing stored")
            << QList<InventoryItem>{} << QList<InventoryItem>{} << QList<InventoryDifference>{};
    }

    void differences() {
        QFETCH(QList<InventoryItem>, stored);
        QFETCH(QList<InventoryItem>, reviewed);
        QFETCH(QList<InventoryDifference>, differences);
        QCOMPARE(DifferenceCalculator::calculate(stored, reviewed), differences);
    }
};

QTEST_MAIN(InventoryRulesTest)
#include "test_inventory_rules.moc"
