// The load bookkeeping every screen builds on: loading flag, failure text and the "Database Error" message, and
// nothing at all once the screen has gone.

#include "app/backend_fixture.h"
#include "state/remote_state.h"

#include <QtTest>

#include <qcorotask.h>
#include <qcorotimer.h>

#include <chrono>
#include <stdexcept>

namespace {

using namespace std::chrono_literals;

// ProbeScreen passes itself to RemoteState as the object whose lifetime bounds the load, which the
// last test relies on when it deletes the screen mid-load.
class ProbeScreen final : public QObject, public RemoteState {
public:
    ProbeScreen() : RemoteState(this) {}

    // Makes the protected fetchData callable, so each test can run one load with an action of its
    // choosing.
    QCoro::Task<> load(std::function<QCoro::Task<>()> action) { return fetchData(std::move(action)); }

    // (isLoading, error) at every state change.
    QList<QPair<bool, QString>> changes;
    // Showing a failure throws, as a screen whose error view cannot be built would.
    bool failsToShowErrors = false;

protected:
    // Every state change passes through this hook; the change is applied before the pair is
    // recorded, so each entry shows the state after the change.
    void setRemoteState(const std::function<void()>& change) override {
        change();
        changes.append({isLoading(), error().value_or(QStringLiteral("<none>"))});
        // The throw comes after recording, so the test can still see the error state that made
        // showing it fail.
        if (failsToShowErrors && error())
            throw std::runtime_error("no error view");
    }
};

QCoro::Task<> failAfter(std::chrono::milliseconds wait, const char* message) {
    // The sleep makes the action suspend before it fails, so the loading state is published first
    // and a screen can be deleted in between.
    co_await QCoro::sleepFor(wait);
    throw std::runtime_error(message);
}

QCoro::Task<> succeed() {
    co_return;
}

} // namespace

class RemoteStateTest final : public QObject {
    Q_OBJECT

private slots:
    void successfulLoadShowsLoadingThenNothingElse() {
        BackendFixture fixture;
        ProbeScreen screen;
        QCoro::waitFor(screen.load(succeed));
        // A good load leaves exactly two entries, loading on and then off, with no error, and
        // shows no message.
        QCOMPARE(screen.changes,
                 (QList<QPair<bool, QString>>{{true, QStringLiteral("<none>")}, {false, QStringLiteral("<none>")}}));
        QVERIFY(fixture.messages().messages().isEmpty());
    }

    void failureBecomesTheErrorTextAndADatabaseErrorMessage() {
        BackendFixture fixture;
        ProbeScreen screen;
        QCoro::waitFor(screen.load([] { return failAfter(0ms, "sin conexión"); }));
        // The error text is the exception message prefixed with "Exception: ", and the user
        // message adds "Error de base de datos: " before that whole text.
        QCOMPARE(screen.error(), QStringLiteral("Exception: sin conexión"));
        QVERIFY(!screen.isLoading());
        QCOMPARE(fixture.messages().texts(),
                 QStringList{QStringLiteral("Error de base de datos: Exception: sin conexión")});

        // The next load starts clean.
        QCoro::waitFor(screen.load(succeed));
        QVERIFY(!screen.error());
    }

    void aFailingReportStillEndsTheLoad() {
        BackendFixture fixture;
        ProbeScreen screen;
        screen.failsToShowErrors = true;
        // The throw from setRemoteState does not reach waitFor here, and the load still ends with
        // loading off and the error text kept.
        QCoro::waitFor(screen.load([] { return failAfter(0ms, "sin conexión"); }));
        QVERIFY(!screen.isLoading());
        QCOMPARE(screen.error(), QStringLiteral("Exception: sin conexión"));
    }

    void aScreenClosedDuringTheLoadHearsNothing() {
        BackendFixture fixture;
        auto* screen = new ProbeScreen;
        bool finished = false;
        // The coroutine runs at once up to the 20ms sleep inside failAfter, so by the next line
        // only the loading change has been recorded.
        [](ProbeScreen* target, bool& done) -> QCoro::Task<> {
            co_await target->load([] { return failAfter(20ms, "tarde"); });
            done = true;
        }(screen, finished);
        QCOMPARE(screen->changes.size(), 1);
        // The screen is deleted while the sleep is still pending.
        delete screen;
        // QTRY_VERIFY runs the event loop until the task resumes; it still completes, but it shows
        // no message for the deleted screen.
        QTRY_VERIFY(finished);
        QVERIFY(fixture.messages().messages().isEmpty());
    }
};

QTEST_GUILESS_MAIN(RemoteStateTest)
#include "test_remote_state.moc"
