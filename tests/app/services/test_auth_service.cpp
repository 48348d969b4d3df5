// Sign-in, restoring the user at start and sign-out, against a fake backend and a memory store: what goes on the
// wire, what is stored, which event is announced and which message the user sees.

#include "app/backend_fixture.h"
#include "app/test_jwt.h"
#include "l10n/app_localizations_resolver.h"
#include "services/auth/auth_service.h"

#include <QtTest>

#include <qcorotask.h>

namespace {

const QByteArray kSession =
    R"({"accessToken":"a1","refreshToken":"r1","expiresAt":"2030-01-01T00:00:00Z","user":{"id":"u1","email":"ana@example.com"}})";
const QString kAnyDetail = QStringLiteral("<any detail>");

// Every event AuthService announces while it lives, with the store as it was at that moment.
class EventLog final {
public:
    explicit EventLog(const FakeSecureStore& store) {
        QObject::connect(&AuthService::instance(), &AuthService::authStateChanged, &m_context,
                         [this, &store](const AuthStateData& data) {
                             m_events.append(data);
                             m_storeAtEvent.append(store.entries());
                         });
    }

    const QList<AuthStateData>& events() const { return m_events; }
    const QHash<QString, QString>& storeAtEvent(qsizetype index) const { return m_storeAtEvent.at(index); }

private:
    QObject m_context;
    QList<AuthStateData> m_events;
    QList<QHash<QString, QString>> m_storeAtEvent;
};

void signIn(const QString& email, const QString& password) {
    QCoro::waitFor(AuthService::instance().signInWithEmail(email, password));
}

} // namespace

class AuthServiceTest final : public QObject {
    Q_OBJECT

private slots:
    void signInStoresTheSessionThenAnnouncesIt() {
        BackendFixture fixture;
        EventLog log(fixture.store());
        fixture.backend().on("POST", "/auth/login", FakeResponse::json(200, kSession));

        signIn(QStringLiteral(" Ana@Example.com "), QStringLiteral("pass word"));

        const FakeRequest login = fixture.backend().requests().at(0);
        QCOMPARE(login.body, QByteArray(R"({"email":" Ana@Example.com ","password":"pass word"})"));
        QCOMPARE(login.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(login.header("Accept"), QByteArray("application/json"));
        QVERIFY(!login.hasHeader("Authorization"));
        QCOMPARE(fixture.store().log(),
                 (QStringList{QStringLiteral("write access_token"), QStringLiteral("write refresh_token"),
                              QStringLiteral("write user_id")}));
        QCOMPARE(log.events().size(), 1);
        QCOMPARE(log.events().at(0).event, AuthChangeEvent::signedIn);
        const AppAuthSession expected{QStringLiteral("a1"), QStringLiteral("r1"),
                                      AppAuthUser{QStringLiteral("u1"), QStringLiteral("ana@example.com")}};
        QCOMPARE(log.events().at(0).session, expected);
        QCOMPARE(log.storeAtEvent(0).value(QStringLiteral("user_id")), QStringLiteral("u1"));
        QVERIFY(fixture.messages().texts().isEmpty());
    }

    void failedSignInStoresNothing_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("detail");

        QTest::newRow("wrong credentials")
            << FakeResponse::json(401, R"({"message":"Invalid credentials"})") << QStringLiteral("Invalid credentials");
        QTest::newRow("no expiresAt") << FakeResponse::json(
                                             200,
                                             R"({"accessToken":"a","refreshToken":"r","user":{"id":"u","email":"e"}})")
                                      << QStringLiteral("Exception: Invalid auth response");
        QTest::newRow("user without email")
            << FakeResponse::json(200, R"({"accessToken":"a","refreshToken":"r","expiresAt":"x","user":{"id":"u"}})")
            << QStringLiteral("Exception: Invalid auth response");
        QTest::newRow("null token")
            << FakeResponse::json(
                   200, R"({"accessToken":null,"refreshToken":"r","expiresAt":"x","user":{"id":"u","email":"e"}})")
            << QStringLiteral("Exception: Invalid auth response");
        QTest::newRow("token of the wrong kind")
            << FakeResponse::json(200, R"({"accessToken":7,"refreshToken":"r","expiresAt":"x","user":{}})")
            << QStringLiteral(R"("accessToken" is number, expected string)");
        QTest::newRow("wrong kind beats missing")
            << FakeResponse::json(200, R"({"refreshToken":"r","expiresAt":"x","user":[]})")
            << QStringLiteral(R"("user" is array, expected object)");
        QTest::newRow("id of the wrong kind")
            << FakeResponse::json(200, R"({"accessToken":"a","refreshToken":"r","expiresAt":"x","user":{"id":1}})")
            << QStringLiteral(R"("id" is number, expected string)");
        QTest::newRow("not an object") << FakeResponse::json(200, "[]") << QStringLiteral("JSON no válido");
        QTest::newRow("not JSON") << FakeResponse::json(200, "<html>") << QStringLiteral("JSON no válido");
        QTest::newRow("no answer") << FakeResponse::dropped() << kAnyDetail;
    }

    void failedSignInStoresNothing() {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, detail);
        BackendFixture fixture;
        EventLog log(fixture.store());
        fixture.backend().on("POST", "/auth/login", answer);

        signIn(QStringLiteral("ana@example.com"), QStringLiteral("secret"));

        const QString prefix = QStringLiteral("Error al iniciar sesión usuario: ");
        QCOMPARE(fixture.messages().texts().size(), 1);
        const QString message = fixture.messages().texts().at(0);
        if (detail == kAnyDetail)
            QVERIFY2(message.startsWith(prefix) && message.size() > prefix.size(), qPrintable(message));
        else
            QCOMPARE(message, prefix + detail);
        QVERIFY(fixture.store().entries().isEmpty());
        QVERIFY(log.events().isEmpty());
    }

    void signInFailureSpeaksTheCurrentLanguage() {
        BackendFixture fixture;
        fixture.backend().on("POST", "/auth/login", FakeResponse::json(200, "{}"));
        AppLocalizationsResolver::setCurrentLocale(AppLocale::enUS());

        signIn(QString(), QString());

        AppLocalizationsResolver::setCurrentLocale(std::nullopt);
        QCOMPARE(fixture.backend().requests().at(0).body, QByteArray(R"({"email":"","password":""})"));
        QCOMPARE(fixture.messages().texts(),
                 QStringList{QStringLiteral("Failed to sign in user: Exception: Invalid auth response")});
    }

    void restoreReadsTheUserFromTheBackend_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("email"); // empty: no user

        QTest::newRow("user") << FakeResponse::json(200, R"({"user":{"id":"u1","email":"ana@example.com"}})")
                              << QStringLiteral("ana@example.com");
        QTest::newRow("token rejected") << FakeResponse::json(401, R"({"message":"expired"})") << QString();
        QTest::newRow("user without email") << FakeResponse::json(200, R"({"user":{"id":"u1"}})") << QString();
        QTest::newRow("no user") << FakeResponse::json(200, R"({"id":"u1","email":"ana@example.com"})") << QString();
        QTest::newRow("no answer") << FakeResponse::dropped() << QString();
    }

    void restoreReadsTheUserFromTheBackend() {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, email);
        BackendFixture fixture;
        fixture.storeSession();
        const auto stored = fixture.store().entries();
        fixture.backend().on("GET", "/auth/me", answer);

        const std::optional<AppAuthUser> user = QCoro::waitFor(AuthService::instance().getCurrentUser());

        QCOMPARE(user ? user->email : QString(), email);
        if (user)
            QCOMPARE(user->id, QStringLiteral("u1"));
        QCOMPARE(fixture.backend().requests().at(0).header("Authorization"),
                 "Bearer " + fixture.accessToken().toUtf8());
        // A rejected token at start is no session expiry: no message, nothing deleted.
        QCOMPARE(fixture.store().entries(), stored);
        QVERIFY(fixture.messages().texts().isEmpty());
        QVERIFY(fixture.backend().requestsTo("POST", "/auth/logout").isEmpty());
    }

    void restoreWithoutTokenAsksNothing() {
        BackendFixture fixture;

        QCOMPARE(QCoro::waitFor(AuthService::instance().getCurrentUser()), std::nullopt);
        QVERIFY(fixture.backend().requests().isEmpty());
    }

    void restoreRefreshesAnExpiredTokenFirst() {
        BackendFixture fixture;
        fixture.store().set(QStringLiteral("access_token"), TestJwt::expiringIn(-10));
        fixture.store().set(QStringLiteral("refresh_token"), QStringLiteral("r1"));
        const QString fresh = TestJwt::expiringIn(900);
        fixture.backend().on(
            "POST", "/auth/refresh",
            FakeResponse::json(200, R"({"accessToken":")" + fresh.toUtf8() + R"(","refreshToken":"r2"})"));
        fixture.backend().on("GET", "/auth/me", FakeResponse::json(200, R"({"user":{"id":"u1","email":"e@x.es"}})"));

        const std::optional<AppAuthUser> user = QCoro::waitFor(AuthService::instance().getCurrentUser());

        QCOMPARE(user, (AppAuthUser{QStringLiteral("u1"), QStringLiteral("e@x.es")}));
        const QList<FakeRequest> requests = fixture.backend().requests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests.at(0).path, QByteArray("/auth/refresh"));
        QCOMPARE(requests.at(1).path, QByteArray("/auth/me"));
        QCOMPARE(requests.at(1).header("Authorization"), "Bearer " + fresh.toUtf8());
    }

    void signOutAlwaysEndsTheLocalSession_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("reported");

        QTest::newRow("logout accepted") << true << FakeResponse::json(204, {}) << false;
        QTest::newRow("logout refused") << true << FakeResponse::json(500, R"({"message":"down"})") << false;
        QTest::newRow("backend unreachable") << true << FakeResponse::dropped() << true;
        QTest::newRow("no stored token") << false << FakeResponse::json(204, {}) << false;
    }

    void signOutAlwaysEndsTheLocalSession() {
        QFETCH(bool, signedIn);
        QFETCH(FakeResponse, answer);
        QFETCH(bool, reported);
        BackendFixture fixture;
        EventLog log(fixture.store());
        if (signedIn)
            fixture.storeSession();
        fixture.backend().on("POST", "/auth/logout", answer);

        QCoro::waitFor(AuthService::instance().signOut());

        const QList<FakeRequest> logouts = fixture.backend().requestsTo("POST", "/auth/logout");
        QCOMPARE(logouts.isEmpty(), !signedIn);
        if (signedIn) {
            QCOMPARE(logouts.at(0).header("Authorization"), "Bearer " + fixture.accessToken().toUtf8());
            QCOMPARE(logouts.at(0).body, QByteArray());
        }
        QVERIFY(fixture.store().entries().isEmpty());
        QCOMPARE(fixture.store().log().filter(QStringLiteral("remove")),
                 (QStringList{QStringLiteral("remove access_token"), QStringLiteral("remove refresh_token"),
                              QStringLiteral("remove user_id")}));
        QCOMPARE(log.events().size(), 1);
        QCOMPARE(log.events().at(0).event, AuthChangeEvent::signedOut);
        QVERIFY(!log.events().at(0).session);
        QVERIFY(log.storeAtEvent(0).isEmpty());
        const QStringList messages = fixture.messages().texts();
        const QString prefix = QStringLiteral("Error al cerrar sesión usuario: ");
        QCOMPARE(messages.size(), reported ? 1 : 0);
        if (reported)
            QVERIFY2(messages.at(0).startsWith(prefix) && messages.at(0).size() > prefix.size(),
                     qPrintable(messages.at(0)));
    }
};

QTEST_GUILESS_MAIN(AuthServiceTest)
#include "test_auth_service.moc"
