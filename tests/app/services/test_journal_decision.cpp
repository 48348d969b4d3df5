// What a screen tells of its decision once the first attempts of its journal entries are over, and when an entry
// counts as answered for it.

#include "services/journal/journal_decision.h"

#include <QtTest>

namespace {

// Builds an entry with one attempt, no status and no error unless given. The id is read as Latin-1
// and the error as UTF-8.
JournalEntry entry(const char* id, qint64 sequence, JournalState state, int attempts = 1,
                   std::optional<int> status = std::nullopt, const char* error = "") {
    JournalEntry made;
    made.id = QString::fromLatin1(id);
    made.sequence = sequence;
    made.state = state;
    made.attempts = attempts;
    made.statusCode = status;
    made.lastError = QString::fromUtf8(error);
    return made;
}

using Entries = QList<std::optional<JournalEntry>>;

} // namespace

// Declaring these metatypes lets QTest columns and QFETCH carry the optional and enum types.
Q_DECLARE_METATYPE(Entries)
Q_DECLARE_METATYPE(QList<JournalEntry>)
Q_DECLARE_METATYPE(DecisionOutcome)
Q_DECLARE_METATYPE(std::optional<int>)

class JournalDecisionTest final : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the entries of one screen, with nullopt for an entry no longer in the
    // journal, and the report expected from them.
    void reportOfTheEntries_data() {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<DecisionOutcome>("outcome");
        QTest::addColumn<QStringList>("refused");
        QTest::addColumn<std::optional<int>>("status");
        // The sequence numbers are fixed per state and play no part in the report.
        const auto stored = [](const char* id) { return entry(id, 1, JournalState::stored); };
        const auto pending = [](const char* id) { return entry(id, 2, JournalState::pending); };
        const auto refused = [](const char* id, int status, const char* why) {
            return entry(id, 3, JournalState::refused, 1, status, why);
        };
        // A screen with no entries at all counts as stored.
        QTest::newRow("nothing to send") << Entries{} << DecisionOutcome::stored << QStringList()
                                         << std::optional<int>();
        QTest::newRow("all stored") << Entries{stored("a"), stored("b")} << DecisionOutcome::stored << QStringList()
                                    << std::optional<int>();
        QTest::newRow("one still to send")
            << Entries{stored("a"), pending("b")} << DecisionOutcome::kept << QStringList() << std::optional<int>();
        // An entry that has vanished is reported as kept, not as stored.
        QTest::newRow("gone with its journal")
            << Entries{std::nullopt} << DecisionOutcome::kept << QStringList() << std::optional<int>();
        // Two refusals outrank both the stored and the pending entries. refusedIds keeps list
        // order, b then d, and the status and message come from the first refusal: 409 and "sin
        // stock".
        QTest::newRow("a refusal wins over the rest")
            << Entries{stored("a"), refused("b", 409, "sin stock"), pending("c"), refused("d", 422, "otro")}
            << DecisionOutcome::refused << QStringList{"b", "d"} << std::optional<int>(409);
    }

    void reportOfTheEntries() {
        QFETCH(Entries, entries);
        QFETCH(DecisionOutcome, outcome);
        QFETCH(QStringList, refused);
        QFETCH(std::optional<int>, status);
        // reportOf folds the whole list into one outcome, the refused ids, one status code and an
        // optional message.
        const DecisionReport report = JournalDecision::reportOf(entries);
        QCOMPARE(report.outcome, outcome);
        QCOMPARE(report.refusedIds, refused);
        QCOMPARE(report.statusCode, status);
        // The message is compared only for rows with refusals; in each of those the first
        // refusal's reason is "sin stock".
        if (!refused.isEmpty())
            QCOMPARE(report.message, std::optional<QString>(QStringLiteral("sin stock")));
    }

    // Each row is a journal that holds the entry "new" at sequence 5, plus whatever surrounds it.
    void anEntryIsAnsweredOnceTriedOrQueuedBehindOneThatFailed_data() {
        QTest::addColumn<QList<JournalEntry>>("journal");
        QTest::addColumn<bool>("answered");
        // This entry is pending and has never been attempted.
        const JournalEntry fresh = entry("new", 5, JournalState::pending, 0);
        QTest::newRow("alone, not yet tried") << QList<JournalEntry>{fresh} << false;
        QTest::newRow("tried once") << QList<JournalEntry>{entry("new", 5, JournalState::pending, 1)} << true;
        // A refusal counts as an answer even when no attempt was made.
        QTest::newRow("refused without a try")
            << QList<JournalEntry>{entry("new", 5, JournalState::refused, 0)} << true;
        // An earlier entry still on its first try does not yet answer the new one.
        QTest::newRow("behind one being sent for the first time")
            << QList<JournalEntry>{entry("old", 4, JournalState::pending, 0), fresh} << false;
        // An earlier pending entry that has already failed, with two attempts, makes the new entry
        // count as answered.
        QTest::newRow("behind one that failed")
            << QList<JournalEntry>{entry("old", 4, JournalState::pending, 2), fresh} << true;
        // Earlier entries that are already stored or refused do not count, so the untried entry is
        // still unanswered.
        QTest::newRow("behind stored and refused ones")
            << QList<JournalEntry>{entry("a", 3, JournalState::stored, 1), entry("b", 4, JournalState::refused, 1),
                                   fresh}
            << false;
        // Only entries with a lower sequence matter; a failed entry queued later, at sequence 6,
        // does not answer this one.
        QTest::newRow("before one that failed")
            << QList<JournalEntry>{fresh, entry("later", 6, JournalState::pending, 2)} << false;
    }

    void anEntryIsAnsweredOnceTriedOrQueuedBehindOneThatFailed() {
        QFETCH(QList<JournalEntry>, journal);
        QFETCH(bool, answered);
        // This dereference assumes "new" is in the journal, and every row above includes it.
        const JournalEntry& mine = *std::find_if(journal.cbegin(), journal.cend(), [](const JournalEntry& candidate) {
            return candidate.id == QLatin1String("new");
        });
        // isAnswered needs the whole journal to see the entries queued before this one.
        QCOMPARE(JournalDecision::isAnswered(mine, journal), answered);
    }
};

QTEST_GUILESS_MAIN(JournalDecisionTest)
#include "test_journal_decision.moc"
