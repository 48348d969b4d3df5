// Signing in through the real screens against a real tallyvane-server.

#include "app/end_to_end_fixture.h"
#include "main/app.h"
#include "services/auth/auth_service.h"
#include "state/locale_state.h"
#include "state/state_registry.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/controls/app_text_field.h"
#include "ui/components/feedback/message_bar.h"

#include <QTest>

#include <memory>

namespace {

const QString kEmail = EndToEndFixture::defaultEmail;
const QString kPassword = EndToEndFixture::defaultPassword;

void typeAndSubmit(App& app, const QString& email, const QString& password) {
    app.findChild<AppTextField*>(QStringLiteral("signInEmail"))->setText(email);
    app.findChild<AppTextField*>(QStringLiteral("signInPassword"))->setText(password);
    QTest::mouseClick(app.findChild<AppButton*>(QStringLiteral("signInButton")), Qt::LeftButton);
}

} // namespace

class TestSignInEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(m_e2e.start(), qPrintable(m_e2e.failure())); }

    void wrongPasswordKeepsTheSignInScreenAndSaysWhy() {
        StateRegistry::instance().reset();
        App app;
        QTRY_COMPARE(app.page(), App::Page::signIn);
        typeAndSubmit(app, kEmail, QStringLiteral("wrong"));
        auto* bar = app.findChild<MessageBar*>();
        QTRY_VERIFY(bar->currentMessage());
        QVERIFY2(bar->currentMessage()->text.startsWith(QStringLiteral("Error al iniciar sesión usuario: Exception: ")),
                 qPrintable(bar->currentMessage()->text));
        QVERIFY(bar->currentMessage()->text.contains(QStringLiteral("Invalid email or password")));
        QCOMPARE(app.page(), App::Page::signIn);
        QVERIFY(!m_store.value(QStringLiteral("access_token")));
    }

    void signInSignOutAndRestoreAcrossARestart() {
        StateRegistry::instance().reset();
        {
            App app;
            QTRY_COMPARE(app.page(), App::Page::signIn);
            typeAndSubmit(app, kEmail, kPassword);
            QTRY_COMPARE(app.page(), App::Page::shell);
            QVERIFY(m_store.value(QStringLiteral("refresh_token")));
            QCoro::waitFor(StateRegistry::instance().get<LocaleState>().setLocale(AppLocale::enUS()));
        }

        // A new run: the stored session and language come back without the sign-in form.
        StateRegistry::instance().reset();
        App app;
        QTRY_COMPARE(app.page(), App::Page::shell);
        QCoro::waitFor(AuthService::instance().signOut());
        QCOMPARE(app.page(), App::Page::signIn);
        QVERIFY(!m_store.value(QStringLiteral("access_token")));
        QCOMPARE(app.findChild<AppButton*>(QStringLiteral("signInButton"))->text(), QStringLiteral("Sign in"));
        typeAndSubmit(app, kEmail, kPassword);
        QTRY_COMPARE(app.page(), App::Page::shell);
    }

private:
    EndToEndFixture m_e2e;
    FakeSecureStore& m_store = m_e2e.store();
};

QTEST_MAIN(TestSignInEndToEnd)
#include "test_sign_in_e2e.moc"
