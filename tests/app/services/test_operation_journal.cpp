// The till's journal against the fake backend: what was recorded survives the file being closed and opened again,
// goes out in the order made under its own id until the backend answers it definitely, waits for what it needs and
// gets its id, is never held up by an unrelated refusal, and waits for a new sign-in of the same account.

#include "app/backend_fixture.h"
#include "app/test_jwt.h"
#include "services/auth/auth_service.h"
#include "services/journal/journal_store.h"
#include "services/journal/operation_journal.h"
#include "services/journal/till_database.h"
#include "state/auth_state.h"
#include "state/journal_account.h"
#include "state/state_registry.h"

#include <QtTest>

#include <qcorotask.h>

using namespace std::chrono_literals;

namespace {

// Every test reaches the journal through the registry's single shared instance.
OperationJournal& journal() {
    return StateRegistry::instance().get<OperationJournal>();
}

// The description "Operación " plus the path is what a dependent of a refused entry later reports
// as its lastError.
JournalIntent intent(const QByteArray& method, const QString& path, const QByteArray& body = "{}",
                     std::optional<QString> dependsOn = std::nullopt) {
    return JournalIntent{QStringLiteral("test"), method, path, body, QStringLiteral("Operación ") + path,
                         std::move(dependsOn)};
}

// Returns the new entry's id, or an empty string when record gives none.
QString recorded(const JournalIntent& what) {
    const std::optional<QString> id = journal().record(what);
    return id.value_or(QString());
}

// A sale for the client at `position` of a batch, waiting for it.
QString saleFor(const QString& batch, qsizetype position) {
    // The body names the client at that position of the batch and waits for the batch entry.
    const QByteArray body = R"({"client_id":")" + JournalEntry::placeholderFor(batch, position).toUtf8() + R"("})";
    return recorded(intent("POST", "/sales", body, batch));
}

// Polls for up to 10 s until the entry exists and is stored.
void waitUntilStored(const QString& id) {
    QTRY_VERIFY_WITH_TIMEOUT(journal().entry(id) && journal().entry(id)->state == JournalState::stored, 10000);
}

// Lists the requests as "METHOD path" in the order the backend received them.
QList<QByteArray> pathsSent(const FakeBackend& backend) {
    QList<QByteArray> paths;
    for (const FakeRequest& request : backend.requests())
        paths.append(request.method + ' ' + request.path);
    return paths;
}

// A set holding a single key shows that every attempt in the list carried the same
// Idempotency-Key.
QSet<QByteArray> keysOf(const QList<FakeRequest>& requests) {
    QSet<QByteArray> keys;
    for (const FakeRequest& request : requests)
        keys.insert(request.header("Idempotency-Key"));
    return keys;
}

} // namespace

class OperationJournalTest final : public QObject {
    Q_OBJECT

private slots:
    // Checks that a pending entry survives closing and reopening the journal file, and that it is
    // sent again under the same key.
    void anEntryLeftInTheFileIsSentOnceTheJournalOpensAgain() {
        BackendFixture fixture;
        // The stored session lets the journal send requests.
        fixture.storeSession();
        // The first answer comes after the journal has gone, as when the application is closed while it sends.
        fixture.backend().enqueue("POST", "/clients", FakeResponse::json(201, R"({"id":"c1"})").after(300ms));
        // Queued answers are used one per request before this standing route takes over, so the
        // resend gets c1 at once.
        fixture.backend().on("POST", "/clients", FakeResponse::json(201, R"({"id":"c1"})"));
        fixture.openJournal();
        const QString id = recorded(intent("POST", "/clients", R"([{"id":"temp-1","name":"Ana"}])"));
        // The first attempt must reach the backend before the journal closes.
        QTRY_COMPARE(fixture.backend().requests().size(), 1);
        journal().close();
        {
            // Reads the file directly, in its own scope so that it is released before the journal
            // reopens it.
            TillDatabase file(fixture.journalPath());
            const std::optional<JournalEntry> left = JournalStore(file).find(id);
            QVERIFY(left);
            // The first answer never arrived, so the entry is still pending with its body
            // unchanged.
            QCOMPARE(left->state, JournalState::pending);
            QCOMPARE(left->intent.body, QByteArray(R"([{"id":"temp-1","name":"Ana"}])"));
        }

        // Reopening the journal starts sending the pending entry again.
        QVERIFY(journal().open(fixture.journalPath()));
        waitUntilStored(id);
        // resultId is taken from the id in the stored answer.
        QCOMPARE(journal().entry(id)->resultId(), std::optional<QString>(QStringLiteral("c1")));
        // The late answer to the first attempt changes nothing, and a stored entry is not sent again.
        QTest::qWait(400);
        journal().close();
        QVERIFY(journal().open(fixture.journalPath()));
        QCOMPARE(journal().entry(id)->state, JournalState::stored);
        const QList<FakeRequest> sent = fixture.backend().requestsTo("POST", "/clients");
        // Exactly two POSTs: the interrupted one and its resend. Reopening after the entry was
        // stored sends nothing more.
        QCOMPARE(sent.size(), 2);
        QCOMPARE(keysOf(sent), QSet<QByteArray>{id.toUtf8()});
        QCOMPARE(sent.at(1).body, QByteArray(R"([{"id":"temp-1","name":"Ana"}])"));
    }

    // Checks that entries reach the backend in the order they were recorded, one method and path
    // each.
    void entriesGoOutInTheOrderMade() {
        BackendFixture fixture;
        fixture.storeSession();
        // The first answer is slow, so later entries cannot get ahead of it without showing up in
        // the order.
        fixture.backend().on("POST", "/a", FakeResponse::json(201, "{}").after(100ms));
        fixture.backend().on("PATCH", "/b", FakeResponse::json(200, "{}"));
        fixture.backend().on("POST", "/c", FakeResponse::json(201, "{}"));
        fixture.openJournal();
        const QStringList ids{recorded(intent("POST", "/a")), recorded(intent("PATCH", "/b")),
                              recorded(intent("POST", "/c"))};
        for (const QString& id : ids)
            waitUntilStored(id);
        QCOMPARE(pathsSent(fixture.backend()), (QList<QByteArray>{"POST /a", "PATCH /b", "POST /c"}));
        // With every entry stored, nothing is left waiting.
        QCOMPARE(journal().waitingCount(), 0);
    }

    void aDependentEntryWaitsForWhatItNeedsAndGetsItsId() {
        BackendFixture fixture;
        fixture.storeSession();
        // Both the attempt and the network layer's own resend lose their answer.
        fixture.backend().enqueue("POST", "/clients", FakeResponse::dropped());
        fixture.backend().enqueue("POST", "/clients", FakeResponse::dropped());
        fixture.backend().on("POST", "/clients", FakeResponse::json(201, R"({"id":"c-77","name":"Ana"})"));
        fixture.backend().on("POST", "/sales", FakeResponse::json(201, R"({"id":"s-1"})"));
        fixture.openJournal();
        const QString client = recorded(intent("POST", "/clients"));
        // The sale waits for the client and carries the client's placeholder in place of its id.
        const QString sale = recorded(intent(
            "POST", "/sales", R"({"client_id":")" + JournalEntry::placeholderFor(client).toUtf8() + R"("})", client));

        waitUntilStored(sale);
        // The sale goes out only after the third client POST is stored.
        QCOMPARE(pathsSent(fixture.backend()),
                 (QList<QByteArray>{"POST /clients", "POST /clients", "POST /clients", "POST /sales"}));
        const FakeRequest sent = fixture.backend().requestsTo("POST", "/sales").first();
        // The placeholder is replaced by c-77 from the client's stored answer.
        QCOMPARE(sent.body, QByteArray(R"({"client_id":"c-77"})"));
        // The idempotency key is the sale entry's own id, not the client's.
        QCOMPARE(sent.header("Idempotency-Key"), sale.toUtf8());
        // What the journal keeps is the body as decided; the id is put in only as it goes out.
        QVERIFY(journal().entry(sale)->intent.body.contains(JournalEntry::placeholderFor(client).toUtf8()));
    }

    // Checks that a refused entry blocks only its dependents, while unrelated entries, even later
    // ones, still go out.
    void aRefusalHoldsUpOnlyWhatNeedsTheRefusedEntry() {
        BackendFixture fixture;
        fixture.storeSession();
        // Every client POST is refused with 409, and the message becomes the entry's lastError.
        fixture.backend().on("POST", "/clients", FakeResponse::json(409, R"({"message":"NIF repetido"})"));
        fixture.backend().on("PATCH", "/items", FakeResponse::json(200, "{}"));
        fixture.backend().on("POST", "/review", FakeResponse::json(200, "{}"));
        fixture.openJournal();
        const QString refused = recorded(intent("POST", "/clients"));
        const QString independent = recorded(intent("PATCH", "/items"));
        // This entry depends on the refused client.
        const QString needing = recorded(intent("POST", "/sales", "{}", refused));
        const QString later = recorded(intent("POST", "/review"));

        // The last entry was recorded after the held one, so its being stored shows the queue
        // moved past it.
        waitUntilStored(later);
        QCOMPARE(journal().entry(independent)->state, JournalState::stored);
        const JournalEntry first = *journal().entry(refused);
        QCOMPARE(first.state, JournalState::refused);
        QCOMPARE(first.statusCode, std::optional<int>(409));
        QCOMPARE(first.lastError, QStringLiteral("NIF repetido"));
        // Refused without being sent: what it needed will never exist.
        const JournalEntry second = *journal().entry(needing);
        QCOMPARE(second.state, JournalState::refused);
        QCOMPARE(second.attempts, 0);
        // The dependent reports the refused entry's description as its error.
        QCOMPARE(second.lastError, QStringLiteral("Operación /clients"));
        // /sales is missing from the requests, because the dependent was never sent.
        QCOMPARE(pathsSent(fixture.backend()), (QList<QByteArray>{"POST /clients", "PATCH /items", "POST /review"}));
        // The two refused entries are what still waits.
        QCOMPARE(journal().waitingCount(), 2);
        // Refused ones stay until the user discards them; nothing else can be discarded.
        QVERIFY(!journal().discard(later));
        QVERIFY(journal().discard(refused));
        QVERIFY(!journal().entry(refused));
    }

    // Checks that a sale is sent only when its batch is stored and holds the position it names.
    void aSaleForAClientOfABatchGetsThatClientsIdOrIsNeverSent() {
        BackendFixture fixture;
        fixture.storeSession();
        // These queued answers go to the three client entries in order: a two-record batch, a 422
        // refusal, and a one-record batch.
        fixture.backend().enqueue("POST", "/clients", FakeResponse::json(201, R"([{"id":"c-1"},{"id":"c-2"}])"));
        fixture.backend().enqueue("POST", "/clients", FakeResponse::json(422, R"({"message":"NIF no válido"})"));
        fixture.backend().enqueue("POST", "/clients", FakeResponse::json(201, R"([{"id":"c-3"}])"));
        fixture.backend().on("POST", "/sales", FakeResponse::json(201, R"({"id":"s-1"})"));
        fixture.openJournal();
        const QString stored = recorded(intent("POST", "/clients"));
        const QString refused = recorded(intent("POST", "/clients"));
        const QString incomplete = recorded(intent("POST", "/clients"));
        // Position 1 of the stored batch is the second record, c-2.
        const QString sold = saleFor(stored, 1);
        const QString heldByRefusal = saleFor(refused, 0);
        // Position 1 does not exist in the one-record answer, so this sale can never be filled.
        const QString heldByAnswer = saleFor(incomplete, 1);

        waitUntilStored(sold);
        // The sale is refused without being sent once its batch is stored but too short.
        QTRY_COMPARE(journal().entry(heldByAnswer)->state, JournalState::refused);
        const QList<FakeRequest> sales = fixture.backend().requestsTo("POST", "/sales");
        // Only the sale that could be filled reached /sales.
        QCOMPARE(sales.size(), 1);
        QCOMPARE(sales.first().body, QByteArray(R"({"client_id":"c-2"})"));
        // Never sent with a placeholder left: held, naming the refused batch it waits for.
        const JournalEntry byRefusal = *journal().entry(heldByRefusal);
        QCOMPARE(byRefusal.state, JournalState::refused);
        QCOMPARE(byRefusal.attempts, 0);
        QCOMPARE(byRefusal.lastError, QStringLiteral("Operación /clients"));
        QCOMPARE(journal().entry(heldByAnswer)->attempts, 0);
    }

    // Checks that failed sends are retried with the same key and body until the backend stores the
    // entry.
    void failuresAreSentAgainUnderTheSameKeyUntilStored() {
        BackendFixture fixture;
        fixture.storeSession();
        fixture.backend().enqueue("POST", "/sales", FakeResponse::json(503, R"({"message":"ocupado"})"));
        fixture.backend().enqueue("POST", "/sales", FakeResponse::json(408, "{}"));
        // A 500 with an empty body must still be retried.
        fixture.backend().enqueue("POST", "/sales", FakeResponse::raw(500, QByteArray(), QByteArray()));
        fixture.backend().on("POST", "/sales", FakeResponse::json(201, R"({"id":"s-9"})"));
        fixture.openJournal();
        const QString id = recorded(intent("POST", "/sales", R"({"total":12.5})"));

        // firstAnswer completes after the entry's first attempt, here the 503.
        const std::optional<JournalEntry> first = QCoro::waitFor(journal().firstAnswer(id));
        QVERIFY(first);
        QCOMPARE(first->state, JournalState::pending);
        QCOMPARE(first->attempts, 1);
        // The message from the 503 body becomes lastError.
        QCOMPARE(first->lastError, QStringLiteral("ocupado"));
        // A failed attempt schedules the next one.
        QVERIFY(first->nextAttemptAt.isValid());

        waitUntilStored(id);
        // There are four attempts in all: 503, 408, 500, then 201.
        QCOMPARE(journal().entry(id)->attempts, 4);
        const QList<FakeRequest> sent = fixture.backend().requestsTo("POST", "/sales");
        QCOMPARE(sent.size(), 4);
        QCOMPARE(keysOf(sent), QSet<QByteArray>{id.toUtf8()});
        // Every attempt resends the unchanged body.
        for (const FakeRequest& request : sent)
            QCOMPARE(request.body, QByteArray(R"({"total":12.5})"));
    }

    // Checks that retryNow sends a pending entry at once instead of waiting for its scheduled
    // attempt.
    void retryNowDoesNotWaitForTheNextAttempt() {
        BackendFixture fixture;
        fixture.storeSession();
        fixture.backend().enqueue("POST", "/sales", FakeResponse::json(503, "{}"));
        fixture.backend().on("POST", "/sales", FakeResponse::json(201, "{}"));
        fixture.openJournal(1h);
        const QString id = recorded(intent("POST", "/sales"));
        QCoro::waitFor(journal().firstAnswer(id));
        QCOMPARE(journal().entry(id)->state, JournalState::pending);

        // The entry can be stored within waitUntilStored's 10 s only if retryNow sends it right
        // away.
        journal().retryNow(id);
        waitUntilStored(id);
        // Two requests were made: the failed attempt and the retry.
        QCOMPARE(fixture.backend().requestsTo("POST", "/sales").size(), 2);
    }

    // Checks that a 401 holds every entry until the journal is resumed, and that no later entry is
    // sent meanwhile.
    void aRejectedSessionHoldsEverythingUntilSignedInAgain() {
        BackendFixture fixture;
        fixture.storeSession();
        fixture.backend().on("POST", "/sales", FakeResponse::json(401, R"({"message":"token expired"})"));
        // The refresh is also refused, so the session cannot renew itself.
        fixture.backend().on("POST", "/auth/refresh", FakeResponse::json(401, R"({"message":"expired"})"));
        fixture.openJournal();
        const QString first = recorded(intent("POST", "/sales"));
        QCoro::waitFor(journal().firstAnswer(first));
        const QString second = recorded(intent("POST", "/other"));
        // This wait gives the second entry time to be sent, if the journal wrongly let it go.
        QTest::qWait(100);

        QCOMPARE(journal().entry(first)->state, JournalState::pending);
        QCOMPARE(journal().entry(first)->statusCode, std::optional<int>(401));
        // The second entry was held without any attempt.
        QCOMPARE(journal().entry(second)->attempts, 0);
        QVERIFY(fixture.backend().requestsTo("POST", "/other").isEmpty());

        fixture.backend().on("POST", "/sales", FakeResponse::json(201, "{}"));
        fixture.backend().on("POST", "/other", FakeResponse::json(201, "{}"));
        // Both routes now answer 201; after resume the held entries go out, and the first one is
        // stored as well.
        journal().resume();
        waitUntilStored(second);
        QCOMPARE(journal().entry(first)->state, JournalState::stored);
    }

    // Checks that entries outlive an expired session and are sent under the same key once the same
    // account signs in again.
    void anExpiredSessionKeepsTheEntriesForTheSameAccountsNextSignIn() {
        BackendFixture fixture;
        fixture.storeSession();
        fixture.backend().on("GET", "/auth/me",
                             FakeResponse::json(200, R"({"user":{"id":"u1","email":"ana@example.com"}})"));
        fixture.backend().on("POST", "/sales", FakeResponse::json(401, R"({"message":"token expired"})"));
        fixture.backend().on("POST", "/auth/refresh", FakeResponse::json(401, R"({"message":"expired"})"));
        fixture.backend().on("POST", "/auth/logout", FakeResponse::raw(204, QByteArray(), QByteArray()));
        // JournalAccount is created before AuthState loads the user; the journal is expected to be
        // open once that user is present.
        StateRegistry::instance().get<JournalAccount>();
        AuthState& auth = StateRegistry::instance().get<AuthState>();
        QTRY_VERIFY(auth.user());
        QVERIFY(journal().isOpen());
        // Short waits between retries keep the expiry path fast.
        journal().setRetryDelays(20ms, 40ms);
        const QString id = recorded(intent("POST", "/sales", R"({"total":3})"));

        // The refresh is refused too: the session has ended, the journal closes and keeps its file.
        QTRY_VERIFY(!auth.user());
        QVERIFY(!journal().isOpen());

        fixture.backend().on("POST", "/sales", FakeResponse::json(201, R"({"id":"s-1"})"));
        // The new login returns a token valid for an hour for the same user, u1.
        fixture.backend().on("POST", "/auth/login",
                             FakeResponse::json(200, QStringLiteral(R"({"accessToken":"%1","refreshToken":"r2",)"
                                                                    R"("expiresAt":"x","user":{"id":"u1",)"
                                                                    R"("email":"ana@example.com"}})")
                                                         .arg(TestJwt::expiringIn(3600))
                                                         .toUtf8()));
        QCoro::waitFor(
            AuthService::instance().signInWithEmail(QStringLiteral("ana@example.com"), QStringLiteral("pw")));
        // Signing in again as the same account reopens the journal.
        QTRY_VERIFY(journal().isOpen());
        waitUntilStored(id);
        const QList<FakeRequest> sent = fixture.backend().requestsTo("POST", "/sales");
        // The entry recorded before the expiry is sent under its original key and with its
        // original body.
        QCOMPARE(keysOf(sent), QSet<QByteArray>{id.toUtf8()});
        QCOMPARE(sent.last().body, QByteArray(R"({"total":3})"));
    }
};

QTEST_GUILESS_MAIN(OperationJournalTest)
#include "test_operation_journal.moc"
