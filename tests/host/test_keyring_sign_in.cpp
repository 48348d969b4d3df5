// Signing in on a desktop session without a keyring daemon: the real keyring-backed store on a session bus of the
// test's own, the real screens and a real tallyvane-server. The sign-in goes through, the session lives in memory and
// the user is told once.

#include "app/private_session_bus.h"
#include "app/server_process.h"
#include "keychain_secure_store.h"
#include "l10n/app_localizations_resolver.h"
#include "main/app.h"
#include "platform/app_entry.h"
#include "platform/platform_services.h"
#include "services/clients/backend_settings.h"
#include "state/session_request_context.h"
#include "state/state_registry.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/controls/app_text_field.h"
#include "ui/components/feedback/message_bar.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include <qcorotask.h>

namespace {

const QString kEmail = QStringLiteral("ana@example.com");
const QString kPassword = QStringLiteral("correct horse 7");

QString preferencesFile() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("preferences.ini"));
}

} // namespace

class TestKeyringSignIn final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
#ifndef Q_OS_LINUX
        QSKIP("the Secret Service is a Linux keyring");
#endif
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(preferencesFile());
        qunsetenv("XDG_CURRENT_DESKTOP");
        if (!m_bus.start())
            QSKIP(qPrintable(m_bus.failure()));
        QVERIFY2(m_server.start(), qPrintable(m_server.failure()));
        QVERIFY2(m_server.createUser(kEmail, kPassword), qPrintable(m_server.failure()));
        QVERIFY(!BackendSettings::setBaseUrl(m_server.baseUrl()));
        PlatformServices::install(HostPlugins{&m_keyring, nullptr});
        SessionRequestContext::install();
        StateRegistry::instance().reset();
    }

    void cleanupTestCase() {
        StateRegistry::instance().reset();
        RequestContext::install(nullptr);
        PlatformServices::reset();
        BackendSettings::resetToDefault();
    }

    void signInWorksAndTheSessionStaysInMemory() {
        App app;
        QTRY_COMPARE(app.page(), App::Page::signIn);
        auto* bar = app.findChild<MessageBar*>();
        const QString notice = AppLocalizationsResolver::current().keyringUnavailable();
        QTRY_VERIFY(bar->currentMessage());
        QCOMPARE(bar->currentMessage()->text, notice);
        bar->dismissCurrent();

        app.findChild<AppTextField*>(QStringLiteral("signInEmail"))->setText(kEmail);
        app.findChild<AppTextField*>(QStringLiteral("signInPassword"))->setText(kPassword);
        QTest::mouseClick(app.findChild<AppButton*>(QStringLiteral("signInButton")), Qt::LeftButton);
        QTRY_COMPARE(app.page(), App::Page::shell);

        QVERIFY(!bar->currentMessage());
        QCOMPARE(bar->pendingCount(), 0);
        QVERIFY(QCoro::waitFor(PlatformServices::secureStore().read(QStringLiteral("refresh_token"))));
        QFile preferences(preferencesFile());
        QVERIFY(!preferences.open(QIODevice::ReadOnly) || !preferences.readAll().contains("token"));
    }

private:
    PrivateSessionBus m_bus;
    ServerProcess m_server;
    KeychainSecureStore m_keyring;
};

QTEST_MAIN(TestKeyringSignIn)
#include "test_keyring_sign_in.moc"
