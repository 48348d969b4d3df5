// What an answer means for a journal entry, and the growing waits between its attempts.

#include "services/journal/journal_outcome.h"

#include <QtTest>

using namespace std::chrono_literals;

// Both types must be declared as metatypes to serve as test columns.
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(JournalVerdict)

class JournalOutcomeTest final : public QObject {
    Q_OBJECT

private slots:
    // Each row maps an HTTP status to its verdict. No answer, 304, 408, 429 and 5xx are retried;
    // 2xx is stored; 401 asks for sign-in; the remaining 4xx are refused.
    void verdictOfEachAnswer_data() {
        QTest::addColumn<std::optional<int>>("status");
        QTest::addColumn<JournalVerdict>("verdict");
        QTest::newRow("no answer") << std::optional<int>() << JournalVerdict::retry;
        QTest::newRow("200") << std::optional<int>(200) << JournalVerdict::stored;
        QTest::newRow("201") << std::optional<int>(201) << JournalVerdict::stored;
        QTest::newRow("204") << std::optional<int>(204) << JournalVerdict::stored;
        QTest::newRow("299") << std::optional<int>(299) << JournalVerdict::stored;
        // A redirect-class status is not taken as stored.
        QTest::newRow("304") << std::optional<int>(304) << JournalVerdict::retry;
        QTest::newRow("400") << std::optional<int>(400) << JournalVerdict::refused;
        QTest::newRow("401") << std::optional<int>(401) << JournalVerdict::signIn;
        QTest::newRow("403") << std::optional<int>(403) << JournalVerdict::refused;
        QTest::newRow("404") << std::optional<int>(404) << JournalVerdict::refused;
        // 408 and 429 are retried even though the other 4xx codes listed are refused.
        QTest::newRow("408") << std::optional<int>(408) << JournalVerdict::retry;
        QTest::newRow("409 stock") << std::optional<int>(409) << JournalVerdict::refused;
        QTest::newRow("413") << std::optional<int>(413) << JournalVerdict::refused;
        QTest::newRow("422") << std::optional<int>(422) << JournalVerdict::refused;
        QTest::newRow("429") << std::optional<int>(429) << JournalVerdict::retry;
        QTest::newRow("500") << std::optional<int>(500) << JournalVerdict::retry;
        QTest::newRow("502") << std::optional<int>(502) << JournalVerdict::retry;
        QTest::newRow("503") << std::optional<int>(503) << JournalVerdict::retry;
        QTest::newRow("599") << std::optional<int>(599) << JournalVerdict::retry;
    }

    void verdictOfEachAnswer() {
        QFETCH(std::optional<int>, status);
        QFETCH(JournalVerdict, verdict);
        QCOMPARE(JournalOutcome::of(status), verdict);
    }

    // The waits start at 1000 ms, double with each attempt and stop at 60000 ms. For example 6
    // attempts give 1000·2⁵ = 32000, and 7 attempts would give 64000, which is capped to 60000.
    void waitsDoubleUpToTheCap_data() {
        QTest::addColumn<int>("attempts");
        QTest::addColumn<qint64>("waitMs");
        // Zero attempts gets the same first wait as one attempt.
        QTest::newRow("none yet") << 0 << qint64(1000);
        QTest::newRow("after 1") << 1 << qint64(1000);
        QTest::newRow("after 2") << 2 << qint64(2000);
        QTest::newRow("after 3") << 3 << qint64(4000);
        QTest::newRow("after 6") << 6 << qint64(32000);
        QTest::newRow("after 7, capped") << 7 << qint64(60000);
        // A very large attempt count still yields the cap rather than an overflowed value.
        QTest::newRow("after 1000, capped") << 1000 << qint64(60000);
    }

    void waitsDoubleUpToTheCap() {
        QFETCH(int, attempts);
        QFETCH(qint64, waitMs);
        // The base and the cap are passed in, so these rows depend only on 1000 ms and 60000 ms.
        QCOMPARE(JournalOutcome::retryDelay(attempts, 1000ms, 60'000ms).count(), waitMs);
    }
};

QTEST_GUILESS_MAIN(JournalOutcomeTest)
#include "test_journal_outcome.moc"
