// The operations waiting on this till as the user meets them: the count in the shell at the three widths, which opens
// their list by mouse or keyboard; the list's texts, "retry now" and "discard" with its question; and the questions
// before closing the window or signing out with operations not yet sent.

#include "app/backend_fixture.h"
#include "app/signed_in_window.h"
#include "l10n/app_localizations_resolver.h"
#include "main/app.h"
#include "main/window_close_guard.h"
#include "navigation/app_navigation_scaffold.h"
#include "navigation/app_side_nav.h"
#include "navigation/section_navigator.h"
#include "services/clients/backend_settings.h"
#include "services/journal/journal_decision.h"
#include "services/journal/journal_store.h"
#include "services/journal/operation_journal.h"
#include "services/journal/till_database.h"
#include "state/auth_state.h"
#include "state/state_registry.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/dialogs/confirmation_dialog.h"
#include "ui/components/shell/waiting_operations_indicator.h"
#include "ui/screens/settings/settings_entry_row.h"
#include "ui/screens/settings/waiting_operation_texts.h"
#include "ui/screens/settings/waiting_operations_screen.h"

#include <QLabel>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

constexpr int kSettings = 4;

// Looked up in the StateRegistry on every call rather than cached, so it always follows whatever
// journal the current test's fixture or shell has put there.
OperationJournal& journal() {
    return StateRegistry::instance().get<OperationJournal>();
}

// Every intent is a POST with an empty JSON body and no final optional value; only path and
// summary vary. When record gives no id, the result is an empty QString rather than a failure
// here.
QString record(const QString& path, const QString& summary) {
    return journal()
        .record(JournalIntent{QStringLiteral("test"), "POST", path, "{}", summary, std::nullopt})
        .value_or(QString());
}

// Records and waits until the entry is waiting (or refused): tried once, or queued behind one that was.
QString recordAnswered(const QString& path, const QString& summary) {
    const QString id = record(path, summary);
    // The wait's result is cast away, so a timeout does not fail here; the caller's next checks
    // are what catch an entry that never got an answer.
    static_cast<void>(QTest::qWaitFor([&id] {
        const std::optional<JournalEntry> entry = journal().entry(id);
        return entry && JournalDecision::isAnswered(*entry, journal().entries());
    }));
    return id;
}

// Answers every question as told and keeps what was asked.
struct Responder {
    // The lambda captures this and reads answer at each question, so a test can change answer
    // between clicks on the same Responder, as the discard, close and sign-out tests do.
    explicit Responder(ConfirmationAnswer answer) : answer(answer) {
        ConfirmationDialog::setResponder([this](const ConfirmationRequest& request) {
            asked.append(request.title + QStringLiteral(" / ") + request.message);
            return this->answer;
        });
    }
    // Clearing the responder on destruction keeps the dialog from calling into a Responder that no
    // longer exists; an instance must therefore outlive every question it is meant to answer.
    ~Responder() { ConfirmationDialog::setResponder({}); }

    ConfirmationAnswer answer;
    // One "title / message" string per question, in the order asked; tests compare both the count
    // and the exact texts.
    QStringList asked;
};

// findChildren searches all descendants and ignores visibility, so a card counts from its creation
// until it is destroyed or reparented, not merely while it is shown.
QList<QWidget*> cards(const QWidget* screen) {
    return screen->findChildren<QWidget*>(QStringLiteral("waitingOperationCard"));
}

// Fills only the fields the status text is checked against; a default nextAttempt is a null
// QDateTime, meaning no attempt time is set.
JournalEntry entryWith(JournalState state, int attempts, std::optional<int> status, const char* error,
                       QDateTime nextAttempt = {}) {
    JournalEntry entry;
    entry.state = state;
    entry.attempts = attempts;
    entry.statusCode = status;
    entry.lastError = QString::fromUtf8(error);
    entry.nextAttemptAt = nextAttempt;
    return entry;
}

} // namespace

// Registers JournalEntry with Qt's meta-type system so addColumn<JournalEntry> and QFETCH can
// carry whole entries through the data table.
Q_DECLARE_METATYPE(JournalEntry)

class WaitingOperationsTest final : public QObject {
    Q_OBJECT

private slots:
    // Supplies the width column fetched below; the checks branch at 640 and 1024, so the rows land
    // in different layouts.
    void theShellCountsTheWaitingOperationsAndOpensTheirList_data() { SignedInWindow::addWidthRows(); }

    void theShellCountsTheWaitingOperationsAndOpensTheirList() {
        QFETCH(int, width);
        BackendFixture fixture;
        // Every POST to /sales gets a 503 with a message, so each recorded sale is tried once and
        // stays waiting.
        fixture.backend().on("POST", "/sales", FakeResponse::json(503, R"({"message":"ocupado"})"));
        SignedInWindow shell(fixture, width, kSettings);
        QVERIFY(journal().isOpen());
        // With both delays at an hour, no retry fires during the test and the count cannot change
        // on its own.
        journal().setRetryDelays(1h, 1h);
        auto* scaffold = shell.app()->findChild<AppNavigationScaffold*>();
        // Under 640 pixels the indicator is the scaffold's waiting bar; at 640 and above it is the
        // one found by name inside the side navigation.
        WaitingOperationsIndicator* indicator = width < 640
                                                    ? scaffold->waitingBar()
                                                    : scaffold->sideNav()->findChild<WaitingOperationsIndicator*>(
                                                          QStringLiteral("waitingOperationsIndicator"));
        QVERIFY(indicator);
        // Nothing recorded yet, so the indicator is hidden at every width.
        QVERIFY(!indicator->isVisible());

        recordAnswered(QStringLiteral("/sales"), QStringLiteral("Venta 1"));
        QVERIFY(indicator->isVisible());
        // The accessible name always carries the full phrase, singular for one and plural for two,
        // whatever the visible text is.
        QCOMPARE(indicator->accessibleName(), QStringLiteral("1 operación pendiente"));
        recordAnswered(QStringLiteral("/sales"), QStringLiteral("Venta 2"));
        QCOMPARE(indicator->accessibleName(), QStringLiteral("2 operaciones pendientes"));
        // Only the middle band shows the bare count: at 800 pixels the text is "2", while under
        // 640 or from 1024 up it is the whole phrase.
        QCOMPARE(indicator->text(),
                 width >= 640 && width < 1024 ? QStringLiteral("2") : QStringLiteral("2 operaciones pendientes"));
        // Only one place shows it at a time.
        QCOMPARE(scaffold->waitingBar()->isVisible(), width < 640);

        // Focusing with a Tab reason and pressing Return opens the list from the keyboard alone,
        // with no mouse click involved.
        indicator->setFocus(Qt::TabFocusReason);
        QTest::keyClick(indicator, Qt::Key_Return);
        // The top page is polled until it is a WaitingOperationsScreen, since the push may
        // complete after the key event returns.
        QTRY_VERIFY(qobject_cast<WaitingOperationsScreen*>(shell.section()->topPage()));
        QWidget* list = shell.section()->topPage();
        // One card per waiting sale.
        QCOMPARE(cards(list).size(), 2);
        shell.capture(QStringLiteral("waiting-operations"));

        // Back at the first page, the list is one press away from Settings too.
        QVERIFY(QCoro::waitFor(shell.section()->requestPop()));
        // The row named settingsOperations on the first Settings page opens the same screen.
        shell.section()->findChild<SettingsEntryRow*>(QStringLiteral("settingsOperations"))->click();
        QTRY_VERIFY(qobject_cast<WaitingOperationsScreen*>(shell.section()->topPage()));
    }

    void theListRetriesNowAndDiscardsARefusalOnceConfirmed() {
        BackendFixture fixture;
        fixture.storeSession();
        // The journal is opened by the fixture with an hour passed in, without a signed-in shell
        // around it.
        fixture.openJournal(1h);
        // The queued 503 answers the sale's first attempt; the standing 201 then answers the
        // retry, which is how that entry reaches stored.
        fixture.backend().enqueue("POST", "/sales", FakeResponse::json(503, R"({"message":"ocupado"})"));
        fixture.backend().on("POST", "/sales", FakeResponse::json(201, "{}"));
        // Clients are always refused with 409, which gives the refused entry its reason text.
        fixture.backend().on("POST", "/clients", FakeResponse::json(409, R"({"message":"NIF repetido"})"));
        // The refusal first: an entry waiting for its next attempt holds up the ones made after it.
        const QString refused = recordAnswered(QStringLiteral("/clients"), QStringLiteral("Alta de 1 cliente"));
        const QString waiting = recordAnswered(QStringLiteral("/sales"), QStringLiteral("Venta de 3 artículos"));
        QWidget window;
        // The screen is built on its own, titled with the localized list title, and parented to
        // the plain window so it is destroyed with it.
        auto* screen = new WaitingOperationsScreen(
            std::make_shared<const BaseArgs>(AppLocalizationsResolver::current().journalListTitle()), &window);
        window.resize(800, 700);
        window.show();

        // Cards follow recording order, so the refusal comes first and the waiting sale last.
        QCOMPARE(cards(screen).size(), 2);
        QCOMPARE(screen->findChildren<QLabel*>(QStringLiteral("waitingOperationSummary")).first()->text(),
                 QStringLiteral("Alta de 1 cliente"));
        const QList<QLabel*> statuses = screen->findChildren<QLabel*>(QStringLiteral("waitingOperationStatus"));
        QCOMPARE(statuses.first()->text(), QStringLiteral("Rechazada por el servidor: NIF repetido"));
        // Only the prefix is compared because the time at the end depends on the clock; the full
        // text is printed on failure.
        QVERIFY2(statuses.last()->text().startsWith(
                     QStringLiteral("Esperando a que vuelva la conexión (ocupado) · Próximo intento a las ")),
                 qPrintable(statuses.last()->text()));
        // With entries present the empty-list label exists but is hidden.
        QVERIFY(!screen->findChild<QLabel*>(QStringLiteral("waitingOperationsEmpty"))->isVisible());

        // findChild finds a single retry button, the sale's; the refused entry offers none, as the
        // check after the retry shows.
        auto* retry = screen->findChild<AppButton*>(QStringLiteral("retryOperation"));
        QCOMPARE(retry->accessibleName(), QStringLiteral("Reintentar ahora"));
        // The description names the operation, so a screen reader can tell retry buttons apart.
        QCOMPARE(retry->accessibleDescription(), QStringLiteral("Venta de 3 artículos"));
        retry->click();
        // Retrying sends the sale at once and the standing 201 makes it stored, after which its
        // card leaves the list.
        QTRY_COMPARE(journal().entry(waiting)->state, JournalState::stored);
        QTRY_COMPARE(cards(screen).size(), 1);
        // The remaining card is the refusal, which has no retry button.
        QVERIFY(!screen->findChild<AppButton*>(QStringLiteral("retryOperation")));

        // Answering no first shows that the question is asked and that declining keeps the entry.
        Responder responder(ConfirmationAnswer::no);
        screen->findChild<AppButton*>(QStringLiteral("discardOperation"))->click();
        QTRY_COMPARE(responder.asked.size(), 1);
        QCOMPARE(responder.asked.first(),
                 QStringLiteral("¿Descartar esta operación? / El servidor rechazó «Alta de 1 cliente». Si la descarta, "
                                "no se guardará; puede volver a hacerla corregida."));
        // Declining left the refused entry in the journal.
        QVERIFY(journal().entry(refused));
        // Same Responder, new answer: the lambda reads it at the next question.
        responder.answer = ConfirmationAnswer::yes;
        screen->findChild<AppButton*>(QStringLiteral("discardOperation"))->click();
        QTRY_VERIFY(!journal().entry(refused));
        QTRY_COMPARE(cards(screen).size(), 0);
        // With the last card gone, the empty-list label is shown.
        QVERIFY(screen->findChild<QLabel*>(QStringLiteral("waitingOperationsEmpty"))->isVisible());
    }

    void statusOfAnOperation_data() {
        QTest::addColumn<JournalEntry>("entry");
        QTest::addColumn<QString>("status");
        // now is taken here, apart from the one the test function takes; two minutes ahead keeps
        // later in the future, and five seconds back keeps the due row in the past.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const QDateTime later = now.addSecs(120);
        // The expected time is later in local time as HH:mm, e.g. UTC 10:00 plus 120 seconds in a
        // UTC+1 zone reads "11:02".
        const QString laterText = later.toLocalTime().time().toString(QStringLiteral("HH:mm"));
        // Never tried: no attempts, no status, no error and no time.
        QTest::newRow("not tried yet") << entryWith(JournalState::pending, 0, std::nullopt, "")
                                       << QStringLiteral("En cola para enviarse");
        // A 503 with an error and a future attempt shows the reason in parentheses followed by the
        // time.
        QTest::newRow("next attempt to come")
            << entryWith(JournalState::pending, 2, 503, "ocupado", later)
            << QStringLiteral("Esperando a que vuelva la conexión (ocupado) · Próximo intento a las ") + laterText;
        // No status and an attempt already due: neither a reason nor a time is shown.
        QTest::newRow("no answer, attempt due")
            << entryWith(JournalState::pending, 1, std::nullopt, "", now.addSecs(-5))
            << QStringLiteral("Esperando a que vuelva la conexión");
        // A 401 means waiting for a new sign-in rather than for the connection.
        QTest::newRow("session ended") << entryWith(JournalState::pending, 1, 401, "token expired")
                                       << QStringLiteral("Esperando a que vuelva a iniciar sesión");
        // A refusal with a reason appends it after a colon; with an empty error the colon and
        // reason are dropped, as the next row shows.
        QTest::newRow("refused") << entryWith(JournalState::refused, 1, 409, "sin stock")
                                 << QStringLiteral("Rechazada por el servidor: sin stock");
        QTest::newRow("refused without reason")
            << entryWith(JournalState::refused, 1, 422, "") << QStringLiteral("Rechazada por el servidor");
        // No attempts and no status, with lastError holding another operation's summary: the text
        // says it was refused because that one was not saved.
        QTest::newRow("needed a refused one") << entryWith(JournalState::refused, 0, std::nullopt, "Alta de 1 cliente")
                                              << QStringLiteral("Rechazada porque no se guardó: Alta de 1 cliente");
    }

    void statusOfAnOperation() {
        QFETCH(JournalEntry, entry);
        QFETCH(QString, status);
        // Set before each row because the expected texts are in Spanish.
        AppLocalizationsResolver::setCurrentLocale(AppLocale::esES());
        // The current time is passed in, so whether nextAttemptAt is still ahead is judged against
        // the same clock the rows were built from.
        QCOMPARE(
            WaitingOperationTexts::status(entry, QDateTime::currentDateTimeUtc(), AppLocalizationsResolver::current()),
            status);
    }

    void closingTheWindowWithOperationsNotSentAsksFirst() {
        BackendFixture fixture;
        fixture.storeSession();
        fixture.openJournal(1h);
        QWidget window;
        // The guard is parented to the window, which owns and destroys it.
        new WindowCloseGuard(&window);
        window.show();
        Responder responder(ConfirmationAnswer::no);
        // With an empty journal the close goes through at once and no question is asked.
        QVERIFY(window.close());
        QVERIFY(responder.asked.isEmpty());

        // A dropped response leaves the sale without an answer, so it stays pending.
        fixture.backend().on("POST", "/sales", FakeResponse::dropped());
        recordAnswered(QStringLiteral("/sales"), QStringLiteral("Venta"));
        window.show();
        // close returns false: the guard asked, got no, and the window stays.
        QVERIFY(!window.close());
        QCOMPARE(responder.asked, QStringList{QStringLiteral(
                                      "¿Cerrar con operaciones pendientes? / Queda 1 operación sin enviar. Se "
                                      "guarda en este equipo y se enviará la próxima vez que abra la aplicación.")});
        // A short wait lets any queued events run before checking that the window is still shown.
        QTest::qWait(50);
        QVERIFY(window.isVisible());

        // With yes the close goes ahead, and the window's hiding is polled for.
        responder.answer = ConfirmationAnswer::yes;
        window.close();
        QTRY_VERIFY(!window.isVisible());
        // Kept for the next start.
        QCOMPARE(journal().entries().first().state, JournalState::pending);
    }

    void signingOutWithOperationsNotSentAsksAndKeepsThemForTheAccount() {
        BackendFixture fixture;
        fixture.backend().on("POST", "/sales", FakeResponse::json(503, R"({"message":"ocupado"})"));
        // Sign-out is answered with a 204 and empty payloads.
        fixture.backend().on("POST", "/auth/logout", FakeResponse::raw(204, QByteArray(), QByteArray()));
        SignedInWindow shell(fixture, 800, kSettings);
        journal().setRetryDelays(1h, 1h);
        // The sale gets its 503 on the first try and is then held for an hour.
        const QString id = recordAnswered(QStringLiteral("/sales"), QStringLiteral("Venta"));
        Responder responder(ConfirmationAnswer::no);
        // The same row is clicked twice, once for each answer.
        auto* signOut = shell.section()->findChild<SettingsEntryRow*>(QStringLiteral("settingsSignOut"));

        signOut->click();
        // Declining still asks exactly once, with the wording for the account rather than for the
        // next start.
        QTRY_COMPARE(responder.asked.size(), 1);
        QCOMPARE(responder.asked.first(),
                 QStringLiteral("¿Cerrar sesión con operaciones pendientes? / Queda 1 operación sin enviar. Se guarda "
                                "en este equipo y se enviará cuando vuelva a iniciar sesión con esta cuenta."));
        QTest::qWait(50);
        // AuthState still holds a user after the wait, so declining cancelled the sign-out.
        QVERIFY(StateRegistry::instance().get<AuthState>().user());

        responder.answer = ConfirmationAnswer::yes;
        signOut->click();
        // With yes the user is cleared and the journal closed.
        QTRY_VERIFY(!StateRegistry::instance().get<AuthState>().user());
        QVERIFY(!journal().isOpen());
        // The till database is opened directly by the path built from the backend base URL and the
        // user id u1, and the entry is read back by id to prove it was kept, still pending, for
        // that account.
        TillDatabase file(TillDatabase::pathFor(BackendSettings::baseUrl(), QStringLiteral("u1")));
        const std::optional<JournalEntry> kept = JournalStore(file).find(id);
        QVERIFY(kept);
        QCOMPARE(kept->state, JournalState::pending);
    }
};

// QTEST_MAIN builds a full QApplication, which these widget tests need.
QTEST_MAIN(WaitingOperationsTest)
#include "test_waiting_operations.moc"
