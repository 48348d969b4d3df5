// How an entry's body is filled in once the entry it depends on is stored: the whole answer's id, or the id of one
// record of a batch by its position, and never a body with a placeholder that the answer can not fill.

#include "services/journal/journal_entry.h"

#include <QtTest>

namespace {

// This is the id of the stored entry that the dependent entries name in their placeholders and in
// dependsOn.
const QString kBatch = QStringLiteral("5d0c6f7e-1b2a-4c3d-8e9f-0a1b2c3d4e5f");

// Makes a stored entry under kBatch whose result holds the raw bytes of the backend's answer.
JournalEntry stored(const QByteArray& answer) {
    JournalEntry entry;
    entry.id = kBatch;
    entry.state = JournalState::stored;
    entry.result = answer;
    return entry;
}

// Makes the dependent entry "sale" with the given body, waiting for kBatch.
JournalEntry needing(const QByteArray& body) {
    JournalEntry entry;
    entry.id = QStringLiteral("sale");
    entry.intent.body = body;
    entry.intent.dependsOn = kBatch;
    return entry;
}

// Puts the text into a client body. For example "c-1" gives {"client_id":"c-1","total":3}.
QByteArray clientOf(const QString& placeholder) {
    return R"({"client_id":")" + placeholder.toUtf8() + R"(","total":3})";
}

} // namespace

class JournalEntryTest final : public QObject {
    Q_OBJECT

private slots:
    // Each row is the stored answer, the dependent body, and the body expected to be sent. Nullopt
    // means bodyAfter must give no body at all.
    void placeholdersAreFilledFromTheStoredAnswer_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<std::optional<QByteArray>>("sent");
        // The batch has eleven records, c-0 to c-10, so positions 0 to 10 exist and position 11
        // does not.
        const QByteArray batch = R"([{"id":"c-0","name":"Ana"},{"id":"c-1"},{"id":"c-2"},{"id":"c-3"},{"id":"c-4"},)"
                                 R"({"id":"c-5"},{"id":"c-6"},{"id":"c-7"},{"id":"c-8"},{"id":"c-9"},{"id":"c-10"}])";
        const auto row = [](const char* name, const QByteArray& answer, const QByteArray& body,
                            std::optional<QByteArray> sent) { QTest::newRow(name) << answer << body << sent; };
        // The placeholder without a position takes the id of an answer that is a single object.
        row("the whole answer's id", R"({"id":"c-77"})", clientOf(JournalEntry::placeholderFor(kBatch)),
            clientOf(QStringLiteral("c-77")));
        row("one client of a batch", batch, clientOf(JournalEntry::placeholderFor(kBatch, 1)),
            clientOf(QStringLiteral("c-1")));
        // Position 10 must resolve to the eleventh record, c-10, not to c-1.
        row("position 10 is not position 1", batch, clientOf(JournalEntry::placeholderFor(kBatch, 10)),
            clientOf(QStringLiteral("c-10")));
        // Both placeholders are filled in the same body, and the body need not be JSON.
        row("two clients of a batch", batch,
            JournalEntry::placeholderFor(kBatch, 0).toUtf8() + ' ' + JournalEntry::placeholderFor(kBatch, 2).toUtf8(),
            QByteArray("c-0 c-2"));
        // A placeholder naming another entry, "x", is not this dependency's to fill, so it is left
        // as it is.
        row("another entry's placeholder stays", batch, clientOf(JournalEntry::placeholderFor(QStringLiteral("x"), 0)),
            clientOf(JournalEntry::placeholderFor(QStringLiteral("x"), 0)));
        row("no placeholder", batch, QByteArray(R"({"total":3})"), QByteArray(R"({"total":3})"));
        // Position 11 lies beyond the eleven records, so no body is produced.
        row("past the batch's end", batch, clientOf(JournalEntry::placeholderFor(kBatch, 11)), std::nullopt);
        // A batch position cannot be read from an answer that is an object rather than a list.
        row("a batch member of an answer that is no list", R"({"id":"c-77"})",
            clientOf(JournalEntry::placeholderFor(kBatch, 0)), std::nullopt);
        // Likewise, a whole-answer placeholder cannot be filled from a list.
        row("the whole id of a batch's answer", batch, clientOf(JournalEntry::placeholderFor(kBatch)), std::nullopt);
        row("a record without an id", R"([{"name":"Ana"}])", clientOf(JournalEntry::placeholderFor(kBatch, 0)),
            std::nullopt);
        // An answer that does not parse as JSON also leaves the body unfilled.
        row("an unreadable answer", "[{", clientOf(JournalEntry::placeholderFor(kBatch, 0)), std::nullopt);
    }
    void placeholdersAreFilledFromTheStoredAnswer() {
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, body);
        QFETCH(std::optional<QByteArray>, sent);
        // The dependent entry builds its outgoing body from the stored entry it waits for.
        QCOMPARE(needing(body).bodyAfter(stored(answer)), sent);
    }

    // Each row pairs a text with the entry its placeholder names, or nullopt when the text is no
    // placeholder.
    void aPlaceholderNamesItsEntry_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<QString>>("entry");
        QTest::newRow("whole") << JournalEntry::placeholderFor(kBatch) << std::optional<QString>(kBatch);
        QTest::newRow("batch member") << JournalEntry::placeholderFor(kBatch, 3) << std::optional<QString>(kBatch);
        // Plain ids, whether from the server or temporary, are not placeholders.
        QTest::newRow("server id") << QStringLiteral("c-77") << std::optional<QString>();
        QTest::newRow("temporary id") << QStringLiteral("temp-1712") << std::optional<QString>();
        // A placeholder built from an empty id names no entry.
        QTest::newRow("no entry named") << JournalEntry::placeholderFor(QString()) << std::optional<QString>();
    }
    void aPlaceholderNamesItsEntry() {
        QFETCH(QString, text);
        QFETCH(std::optional<QString>, entry);
        QCOMPARE(JournalEntry::placeholderEntry(text), entry);
    }
};

QTEST_GUILESS_MAIN(JournalEntryTest)
#include "test_journal_entry.moc"
