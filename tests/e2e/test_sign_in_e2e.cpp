// Signing in through the real screens against a real tallyvane-server.

#include "app/end_to_end_fixture.h"
#include "main/app.h"
#include "services/auth/auth_service.h"
#include "session/auth_api_client.h"
#include "state/locale_state.h"
#include "state/navigation_state.h"
#include "state/state_registry.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/controls/app_text_field.h"
#include "ui/components/dialogs/confirmation_dialog.h"
#include "ui/components/feedback/message_bar.h"
#include "ui/screens/settings/settings_entry_row.h"

#include <QScopeGuard>
#include <QTest>

#include <nlohmann/json.hpp>

#include <memory>

namespace {

const QString kEmail = EndToEndFixture::defaultEmail;
const QString kPassword = EndToEndFixture::defaultPassword;

void typeAndSubmit(App& app, const QString& email, const QString& password) {
    app.findChild<AppTextField*>(QStringLiteral("signInEmail"))->setText(email);
    app.findChild<AppTextField*>(QStringLiteral("signInPassword"))->setText(password);
    QTest::mouseClick(app.findChild<AppButton*>(QStringLiteral("signInButton")), Qt::LeftButton);
}

QString field(const QString& body, const char* name) {
    const nlohmann::json parsed = nlohmann::json::parse(body.toStdString(), nullptr, false);
    return parsed.is_object() && parsed.contains(name) ? QString::fromStdString(parsed[name].get<std::string>())
                                                       : QString();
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
        QCOMPARE(
            bar->currentMessage()->text,
            QStringLiteral("Error al iniciar sesión usuario: El correo electrónico o la contraseña no son correctos."));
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

    void signingOutOtherDevicesEndsTheirSessionsAndKeepsThisOne() {
        StateRegistry::instance().reset();
        QVERIFY2(m_e2e.signIn(), qPrintable(m_e2e.failure()));
        const AuthApiClient::Answer other = QCoro::waitFor(AuthApiClient::instance().login(kEmail, kPassword));
        QCOMPARE(other.statusCode, 200);
        App app;
        QTRY_COMPARE(app.page(), App::Page::shell);
        ConfirmationDialog::setResponder([](const ConfirmationRequest&) { return ConfirmationAnswer::yes; });
        const auto answerNothing = qScopeGuard([] { ConfirmationDialog::setResponder({}); });
        StateRegistry::instance().get<NavigationState>().selectDestination(4);
        QTRY_VERIFY(app.findChild<SettingsEntryRow*>(QStringLiteral("settingsSignOutOthers")));
        app.findChild<SettingsEntryRow*>(QStringLiteral("settingsSignOutOthers"))->click();

        auto* bar = app.findChild<MessageBar*>();
        QTRY_VERIFY(bar->currentMessage());
        QCOMPARE(bar->currentMessage()->kind, AppMessageKind::success);
        QCOMPARE(QCoro::waitFor(AuthApiClient::instance().me(field(other.body, "accessToken"))).statusCode, 401);
        QCOMPARE(QCoro::waitFor(AuthApiClient::instance().refresh(field(other.body, "refreshToken"))).statusCode, 401);
        const QString own = *m_store.value(QStringLiteral("access_token"));
        QCOMPARE(QCoro::waitFor(AuthApiClient::instance().me(own)).statusCode, 200);
        QCOMPARE(app.page(), App::Page::shell);
    }

private:
    EndToEndFixture m_e2e;
    FakeSecureStore& m_store = m_e2e.store();
};

QTEST_MAIN(TestSignInEndToEnd)
#include "test_sign_in_e2e.moc"
