// ISO 8601 date texts: which are accepted, and whether they give a UTC instant or a local time.

#include "models/dto/iso_date_time.h"

#include <QtTest>

class IsoDateTimeTest final : public QObject {
    Q_OBJECT

private slots:
    // Each row names a text and the QDateTime it must give; texts without a zone are expected as
    // Qt::LocalTime and texts with Z or an offset as Qt::UTC, so the row builders below carry the
    // time spec along with the fields.
    void parses_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        const auto row = [](const char* name, const char* text, const QDateTime& expected) {
            QTest::newRow(name) << QString::fromLatin1(text) << expected;
        };
        const auto local = [](int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
            return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::LocalTime);
        };
        const auto utc = [](int y, int mo, int d, int h, int mi, int s = 0, int ms = 0) {
            return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
        };
        row("date alone is local midnight", "2024-03-05", local(2024, 3, 5));
        row("basic date", "20240305", local(2024, 3, 5));
        row("T without zone is local", "2024-03-05T10:20:30", local(2024, 3, 5, 10, 20, 30));
        row("space separator", "2024-03-05 10:20", local(2024, 3, 5, 10, 20));
        row("hours only", "2024-03-05T10", local(2024, 3, 5, 10));
        row("Z", "2024-03-05T10:20:30Z", utc(2024, 3, 5, 10, 20, 30));
        row("lower-case z", "2024-03-05t10:20:30.5z", utc(2024, 3, 5, 10, 20, 30, 500));
        // The +02:00 offset is taken off to reach UTC, so 10:20 becomes 08:20, and of the six
        // fraction digits only the milliseconds, 123, are expected to remain.
        row("microseconds and offset", "2024-03-05 10:20:30.123456+02:00", utc(2024, 3, 5, 8, 20, 30, 123));
        row("comma fraction", "2024-03-05T10:20:30,25Z", utc(2024, 3, 5, 10, 20, 30, 250));
        // At -01:30 the UTC instant is 23:20 plus 1:30, which is 00:50 on the next day, so the
        // date moves from the 5th to the 6th.
        row("offset without colon crosses midnight", "2024-03-05T23:20:00-0130", utc(2024, 3, 6, 0, 50));
        row("offset hours only", "2024-03-05T10:00:00+05", utc(2024, 3, 5, 5, 0));
        row("space before zone", "2024-03-05 10:00:00 Z", utc(2024, 3, 5, 10, 0));
        row("basic date and time", "20240305T102030Z", utc(2024, 3, 5, 10, 20, 30));
        row("leap day", "2024-02-29", local(2024, 2, 29));
    }

    void parses() {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const auto parsed = IsoDateTime::parse(text.toStdString());
        QVERIFY(parsed.has_value());
        QCOMPARE(*parsed, expected);
        // The spec is compared on its own so that a local result is not taken for the UTC one
        // expected, or the reverse.
        QCOMPARE(parsed->timeSpec(), expected.timeSpec());
    }

    void rejects_data() {
        QTest::addColumn<QString>("text");
        // The texts cover missing zero padding, partial dates, 29 February in a year that is not a
        // leap year, out-of-range fields, a dangling separator or fraction point, a zone with no
        // time, one-digit and 24-hour offsets, trailing text, and spaces at either end.
        for (const char* text :
             {"", "yesterday", "2024-3-5", "2024-03", "2024-0305", "2023-02-29", "2024-13-01", "2024-03-05T",
              "2024-03-05T25:00", "2024-03-05T10:60", "2024-03-05T10:20:30.", "2024-03-05X10:00", "2024-03-05Z",
              "2024-03-05T10:00+2", "2024-03-05T10:00+24:00", "2024-03-05T10:00:00Zjunk", " 2024-03-05", "2024-03-05 "})
            QTest::newRow(*text ? text : "(empty)") << QString::fromLatin1(text);
    }

    void rejects() {
        QFETCH(QString, text);
        QVERIFY(!IsoDateTime::parse(text.toStdString()).has_value());
    }
};

// Parsing needs no application object, so the test runs without one.
QTEST_APPLESS_MAIN(IsoDateTimeTest)
#include "test_iso_date_time.moc"
