// The sign-in form: which key sends what, and what the user is told when the backend says no.

#include "app/backend_fixture.h"
#include "state/auth_state.h"
#include "state/state_registry.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/controls/app_text_field.h"
#include "ui/screens/auth/sign_in_screen.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

const QByteArray kSession = R"({"accessToken":"a.b.c","refreshToken":"r1","expiresAt":"2026-12-15T10:00:00Z",
                               "user":{"id":"u1","email":"ana@example.com"}})";

struct Form {
    explicit Form(SignInScreen& screen)
        : email(screen.findChild<AppTextField*>(QStringLiteral("signInEmail"))),
          password(screen.findChild<AppTextField*>(QStringLiteral("signInPassword"))),
          button(screen.findChild<AppButton*>(QStringLiteral("signInButton"))) {}
    AppTextField* email;
    AppTextField* password;
    AppButton* button;
};

QByteArray lastLoginBody(const FakeBackend& backend) {
    const auto logins = backend.requestsTo("POST", "/auth/login");
    return logins.isEmpty() ? QByteArray() : logins.last().body;
}

} // namespace

class TestSignInScreen : public QObject {
    Q_OBJECT

private slots:
    void enterInEmptyPasswordShowsBothChecksAndSendsNothing() {
        BackendFixture fixture;
        SignInScreen screen;
        Form form(screen);
        QTest::keyClick(form.password->input(), Qt::Key_Return);
        QCOMPARE(form.email->errorText(), QStringLiteral("Introduzca su correo electrónico"));
        QCOMPARE(form.password->errorText(), QStringLiteral("Introduzca su contraseña"));
        // A sign-in would have started at once, its button loading, before any request left.
        QVERIFY(!form.button->isLoading());
        QVERIFY(fixture.backend().requests().isEmpty());
    }

    void enterInEmailMovesToPassword() {
        BackendFixture fixture;
        SignInScreen screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        Form form(screen);
        form.email->input()->setFocus();
        QTest::keyClick(form.email->input(), Qt::Key_Return);
        QTRY_VERIFY(form.password->input()->hasFocus());
        QVERIFY(!form.email->errorText());
    }

    void buttonSendsTheTextsAsTypedWithoutChecks() {
        BackendFixture fixture;
        fixture.backend().on("POST", "/auth/login", FakeResponse::json(401, R"({"message":"x"})"));
        SignInScreen screen;
        Form form(screen);
        QTest::mouseClick(form.button, Qt::LeftButton);
        QTRY_COMPARE(fixture.backend().requestsTo("POST", "/auth/login").size(), 1);
        QCOMPARE(lastLoginBody(fixture.backend()), QByteArray(R"({"email":"","password":""})"));
        QVERIFY(!form.email->errorText());

        form.email->setText(QStringLiteral(" Ana@Example.com "));
        form.password->setText(QStringLiteral("pw "));
        QTRY_VERIFY(!form.button->isLoading());
        QTest::keyClick(form.password->input(), Qt::Key_Return);
        QTRY_COMPARE(fixture.backend().requestsTo("POST", "/auth/login").size(), 2);
        QCOMPARE(lastLoginBody(fixture.backend()), QByteArray(R"({"email":" Ana@Example.com ","password":"pw "})"));
        // Its answer must not reach the next test.
        QTRY_VERIFY(!form.button->isLoading());
    }

    // A refusal is said in the user's words: a code the till knows in its own text, else the server's message; never
    // the raw body.
    void aRefusedSignInSaysWhyInTheUsersWords_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("refusal");
        QTest::addColumn<QString>("detail");
        QTest::newRow("wrong password") << 401
                                        << QByteArray(R"({"message":"Invalid email or password",)"
                                                      R"("code":"invalid_credentials","params":{}})")
                                        << QStringLiteral("El correo electrónico o la contraseña no son correctos.");
        QTest::newRow("too many attempts")
            << 429 << QByteArray(R"({"message":"Too many","code":"too_many_sign_in_attempts"})")
            << QStringLiteral("Demasiados intentos fallidos. Espere unos minutos y vuelva a intentarlo.");
        QTest::newRow("a code this till does not know")
            << 401 << QByteArray(R"({"message":"Account locked","code":"locked"})") << QStringLiteral("Account locked");
        QTest::newRow("a body that is not JSON")
            << 502 << QByteArray("Bad gateway") << QStringLiteral("HTTP 502: Bad gateway");
    }
    void aRefusedSignInSaysWhyInTheUsersWords() {
        QFETCH(int, status);
        QFETCH(QByteArray, refusal);
        QFETCH(QString, detail);
        BackendFixture fixture;
        fixture.backend().on("POST", "/auth/login", FakeResponse::json(status, refusal));
        SignInScreen screen;
        Form form(screen);
        form.email->setText(QStringLiteral("ana@example.com"));
        form.password->setText(QStringLiteral("wrong"));
        QTest::mouseClick(form.button, Qt::LeftButton);
        QTRY_COMPARE(fixture.messages().texts().size(), 1);
        QCOMPARE(fixture.messages().texts().first(), QStringLiteral("Error al iniciar sesión usuario: ") + detail);
        QTRY_VERIFY(!form.button->isLoading());
        QVERIFY(!fixture.store().value(QStringLiteral("access_token")));
    }

    void successSignsTheUserIn() {
        BackendFixture fixture;
        fixture.backend().on("POST", "/auth/login", FakeResponse::json(200, kSession));
        auto& auth = StateRegistry::instance().get<AuthState>();
        QTRY_VERIFY(!auth.isLoading());
        SignInScreen screen;
        Form form(screen);
        form.email->setText(QStringLiteral("ana@example.com"));
        form.password->setText(QStringLiteral("secret"));
        QTest::mouseClick(form.button, Qt::LeftButton);
        QTRY_VERIFY(auth.user());
        QCOMPARE(auth.user()->email, QStringLiteral("ana@example.com"));
        QCOMPARE(fixture.store().value(QStringLiteral("refresh_token")), QStringLiteral("r1"));
    }
};

QTEST_MAIN(TestSignInScreen)
#include "test_sign_in_screen.moc"
