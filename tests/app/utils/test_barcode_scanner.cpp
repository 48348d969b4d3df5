/*
 * Drives BarcodeScanner::handleKeyPress with hand-made key events and a fake steady clock,
 * checking which codes it reports and what it records. A BarcodeScanState carries what has been
 * typed and the last key time from one call to the next; each Step advances the test's own time
 * point before the call, and a lambda returning that point stands in for the clock, so every gap
 * is exact. The rows pin down the rules: a gap over 100 ms starts over, exactly 100 ms does not,
 * modifiers, key-ups and repeats are ignored, and only the main Return key ends a code.
 */
#include "utils/helpers/barcode_scanner.h"

#include <QTest>

using namespace std::chrono_literals;
using Kind = BarcodeKeyEvent::Kind;

namespace {

// One step of a key sequence: the time since the previous step, then the event.
struct Step {
    // Microseconds let a step be 100001 µs, one microsecond over the 100 ms limit.
    std::chrono::microseconds after;
    BarcodeKeyEvent event;
};

// A key press; the text defaults to empty for keys that produce no character.
BarcodeKeyEvent down(Qt::Key key, const QString& text = {}) {
    return {Kind::down, key, text};
}

// Maps a digit character onto the Qt key codes counted from Key_0, e.g. '3' gives Key_0 + 3, that
// is Key_3, with text "3"; only '0' to '9' are meant.
BarcodeKeyEvent digit(char c) {
    return down(static_cast<Qt::Key>(Qt::Key_0 + (c - '0')), QString(QChar::fromLatin1(c)));
}

// The main keyboard's Return with text "\r", the terminator.
BarcodeKeyEvent enter() {
    return down(Qt::Key_Return, QStringLiteral("\r"));
}

} // namespace

// Lets a QList<Step> be a data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(QList<Step>)

class TestBarcodeScanner final : public QObject {
    Q_OBJECT

private slots:
    void codes_data() {
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("fast keys give one code")
            << QList<Step>{{0us, digit('1')}, {30ms, digit('2')}, {30ms, digit('3')}, {30ms, enter()}}
            << QStringList{"123"};
        // After the 100001 µs gap, 1 and 2 are dropped and the code starts again at 3.
        QTest::newRow("a pause over 100 ms before the 3 keeps only the 3")
            << QList<Step>{{0us, digit('1')}, {30ms, digit('2')}, {100001us, digit('3')}, {30ms, enter()}}
            << QStringList{"3"};
        QTest::newRow("exactly 100 ms does not break the code")
            << QList<Step>{{0us, digit('1')}, {100ms, digit('2')}, {100ms, enter()}} << QStringList{"12"};
        // An Enter 150 ms late reports nothing.
        QTest::newRow("a slow Enter ends nothing")
            << QList<Step>{{0us, digit('1')}, {30ms, digit('2')}, {150ms, enter()}} << QStringList{};
        QTest::newRow("only spaces give no code")
            << QList<Step>{{0us, down(Qt::Key_Space, " ")}, {10ms, down(Qt::Key_Space, " ")}, {10ms, enter()}}
            << QStringList{};
        QTest::newRow("surrounding spaces are trimmed") << QList<Step>{{0us, down(Qt::Key_Space, " ")},
                                                                       {10ms, digit('7')},
                                                                       {10ms, down(Qt::Key_Space, " ")},
                                                                       {10ms, enter()}}
                                                        << QStringList{"7"};
        QTest::newRow("shift for capitals neither ends nor breaks a code")
            << QList<Step>{{0us, digit('1')},
                           {40ms, down(Qt::Key_Shift)},
                           {40ms, down(Qt::Key_A, "A")},
                           {40ms, {Kind::up, Qt::Key_Shift}},
                           {40ms, down(Qt::Key_B, "b")},
                           {40ms, enter()}}
            << QStringList{"1Ab"};
        QTest::newRow("key-ups and repeats are ignored") << QList<Step>{{0us, digit('4')},
                                                                        {10ms, {Kind::up, Qt::Key_4, "4"}},
                                                                        {10ms, {Kind::repeat, Qt::Key_4, "4"}},
                                                                        {10ms, enter()}}
                                                         << QStringList{"4"};
        // Key_Enter with the event's fourth field set to true does not end the code, so 5 and 6
        // join into one.
        QTest::newRow("the keypad's Enter is no terminator")
            << QList<Step>{{0us, digit('5')},
                           {10ms, {Kind::down, Qt::Key_Enter, "\r", true}},
                           {10ms, digit('6')},
                           {10ms, enter()}}
            << QStringList{"56"};
        QTest::newRow("Enter empties the buffer between codes")
            << QList<Step>{{0us, digit('1')}, {10ms, enter()}, {10ms, digit('2')}, {10ms, enter()}}
            << QStringList{"1", "2"};
        QTest::newRow("keys without a character add nothing") << QList<Step>{{0us, digit('8')},
                                                                             {10ms, down(Qt::Key_Tab, "\t")},
                                                                             {10ms, down(Qt::Key_F5)},
                                                                             {10ms, enter()}}
                                                              << QStringList{"8"};
    }
    void codes() {
        QFETCH(QList<Step>, steps);
        QFETCH(QStringList, codes);
        BarcodeScanState state;
        // The clock starts at the epoch and each step adds its delay before the key is handled.
        std::chrono::steady_clock::time_point now{};
        QStringList seen;
        for (const Step& step : steps) {
            now += step.after;
            BarcodeScanner::handleKeyPress(
                state, step.event, [&seen](const QString& code) { seen.append(code); }, [&now] { return now; });
        }
        QCOMPARE(seen, codes);
    }

    void handlingAndTimeStamps() {
        BarcodeScanState state;
        // Starting at five seconds makes a recorded time stamp differ from a default time point.
        std::chrono::steady_clock::time_point now{5s};
        const auto clock = [&now] { return now; };
        QCOMPARE(BarcodeScanner::handleKeyPress(state, down(Qt::Key_Shift), {}, clock),
                 BarcodeScanner::Handling::ignored);
        QCOMPARE(BarcodeScanner::handleKeyPress(state, {Kind::up, Qt::Key_1, "1"}, {}, clock),
                 BarcodeScanner::Handling::ignored);
        // Ignored keys leave no time stamp behind.
        QVERIFY(!state.lastKeyTime);
        // F5 adds no character yet counts as handled and stamps the current time.
        QCOMPARE(BarcodeScanner::handleKeyPress(state, down(Qt::Key_F5), {}, clock), BarcodeScanner::Handling::handled);
        QCOMPARE(state.lastKeyTime, std::optional(now));
    }

    void modifierKeys() {
        // Lock, shift, control, alt, AltGr, meta and both super keys must count as modifiers;
        // Return, Enter, letters, Space and Tab must not.
        const QList<Qt::Key> modifiers{Qt::Key_NumLock, Qt::Key_CapsLock, Qt::Key_ScrollLock, Qt::Key_Shift,
                                       Qt::Key_Control, Qt::Key_Alt,      Qt::Key_AltGr,      Qt::Key_Meta,
                                       Qt::Key_Super_L, Qt::Key_Super_R};
        for (Qt::Key key : modifiers)
            QVERIFY2(BarcodeScanner::isModifierKey(key), qPrintable(QString::number(key, 16)));
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_A, Qt::Key_Space, Qt::Key_Tab})
            QVERIFY(!BarcodeScanner::isModifierKey(key));
    }
};

// No application object is created, since the scanner is tested as plain logic.
QTEST_APPLESS_MAIN(TestBarcodeScanner)
#include "test_barcode_scanner.moc"
