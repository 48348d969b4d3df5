// Signing in through the real screens against a real tallyvane-server.

#include "app/fake_secure_store.h"
#include "app/server_process.h"
#include "main/app.h"
#include "platform/platform_services.h"
#include "services/auth/auth_service.h"
#include "services/clients/backend_settings.h"
#include "state/locale_state.h"
#include "state/state_registry.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/controls/app_text_field.h"
#include "ui/components/feedback/message_bar.h"

#include <QStandardPaths>
#include <QTest>

#include <memory>

namespace {

const QString kEmail = QStringLiteral("ana@example.com");
const QString kPassword = QStringLiteral("correct horse 7");

void typeAndSubmit(App& app, const QString& email, const QString& password) {
    app.findChild<AppTextField*>(QStringLiteral("signInEmail"))->setText(email);
    app.findChild<AppTextField*>(QStringLiteral("signInPassword"))->setText(password);
    QTest::mouseClick(app.findChild<AppButton*>(QStringLiteral("signInButton")), Qt::LeftButton);
}

} // namespace

class TestSignInEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY2(m_server.start(), qPrintable(m_server.failure()));
        QVERIFY2(m_server.createUser(kEmail, kPassword), qPrintable(m_server.failure()));
        QVERIFY(!BackendSettings::setBaseUrl(m_server.baseUrl()));
        PlatformServices::install(HostPlugins{&m_store, nullptr});
    }

    void cleanupTestCase() {
        StateRegistry::instance().reset();
        PlatformServices::reset();
        BackendSettings::resetToDefault();
    }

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
    ServerProcess m_server;
    FakeSecureStore m_store;
};

QTEST_MAIN(TestSignInEndToEnd)
#include "test_sign_in_e2e.moc"
