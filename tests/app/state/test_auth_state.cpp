// Who is signed in: restored at creation, then following every sign-in and sign-out event.

#include "app/backend_fixture.h"
#include "services/auth/auth_service.h"
#include "state/auth_state.h"
#include "state/state_registry.h"

#include <QSignalSpy>
#include <QtTest>

#include <qcorotask.h>

namespace {

// Tests AuthState from StateRegistry. It starts loading at creation and, with a stored session,
// asks GET /auth/me for the user. With no stored session it ends with nobody signed in and sends
// no request. Afterwards it follows AuthService::authStateChanged, including events caused by a
// sign-in through the service. kAna is the user every fake answer and event describes.
const AppAuthUser kAna{QStringLiteral("u1"), QStringLiteral("ana@example.com")};

} // namespace

class AuthStateTest final : public QObject {
    Q_OBJECT

private slots:
    void loadsUntilTheStoredSignInIsRestored() {
        BackendFixture fixture;
        fixture.storeSession();
        fixture.backend().on("GET", "/auth/me",
                             FakeResponse::json(200, R"({"user":{"id":"u1","email":"ana@example.com"}})"));

        AuthState& state = StateRegistry::instance().get<AuthState>();
        QSignalSpy changed(&state, &AuthState::changed);

        // Loading is already set when get returns, before the restore finishes.
        QVERIFY(state.isLoading());
        QVERIFY(!state.user());
        QTRY_VERIFY(!state.isLoading());
        QCOMPARE(state.user(), kAna);
        // Restoring the sign-in emits changed exactly once.
        QCOMPARE(changed.size(), 1);
    }

    void withoutStoredSignInNobodyIsSignedIn() {
        BackendFixture fixture;

        AuthState& state = StateRegistry::instance().get<AuthState>();

        QTRY_VERIFY(!state.isLoading());
        QVERIFY(!state.user());
        QVERIFY(fixture.backend().requests().isEmpty());
    }

    void followsSignInAndSignOutEvents() {
        BackendFixture fixture;
        AuthState& state = StateRegistry::instance().get<AuthState>();
        QTRY_VERIFY(!state.isLoading());
        QSignalSpy changed(&state, &AuthState::changed);
        AuthService& service = AuthService::instance();

        emit service.authStateChanged({AuthChangeEvent::signedIn, AppAuthSession{"a", "r", kAna}});
        QCOMPARE(state.user(), kAna);
        // A signed-in event without a session leaves the current user in place.
        emit service.authStateChanged({AuthChangeEvent::signedIn, std::nullopt});
        QCOMPARE(state.user(), kAna);
        emit service.authStateChanged({AuthChangeEvent::signedOut, std::nullopt});
        QVERIFY(!state.user());
        // Each of the three events emits changed, including the one that left the user unchanged.
        QCOMPARE(changed.size(), 3);
    }

    void signInThroughTheServiceReachesTheState() {
        BackendFixture fixture;
        fixture.backend().on(
            "POST", "/auth/login",
            FakeResponse::json(
                200,
                R"({"accessToken":"a","refreshToken":"r","expiresAt":"x","user":{"id":"u1","email":"ana@example.com"}})"));
        AuthState& state = StateRegistry::instance().get<AuthState>();
        QTRY_VERIFY(!state.isLoading());

        // Signing in through the service emits the event that the state follows, with no direct
        // call between them.
        QCoro::waitFor(
            AuthService::instance().signInWithEmail(QStringLiteral("ana@example.com"), QStringLiteral("pw")));

        QCOMPARE(state.user(), kAna);
    }
};

QTEST_GUILESS_MAIN(AuthStateTest)
#include "test_auth_state.moc"
