// The root view: loader while the stored sign-in is checked, then sign-in screen or shell, and the language.

#include "app/backend_fixture.h"
#include "l10n/app_localizations_resolver.h"
#include "main/app.h"
#include "services/auth/auth_service.h"
#include "state/auth_state.h"
#include "state/locale_state.h"
#include "state/state_registry.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/feedback/message_bar.h"
#include "utils/helpers/app_notifier.h"

#include <QTest>

#include <qcorotask.h>

namespace {

const QByteArray kMe = R"({"user":{"id":"u1","email":"ana@example.com"}})";

// Names of the pages the root view puts up, in order.
class PageRecorder final : public QObject {
public:
    explicit PageRecorder(QObject* watched) { watched->installEventFilter(this); }
    QStringList pages;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded) {
            const QString name = static_cast<QChildEvent*>(event)->child()->objectName();
            if (name == QLatin1String("loadingPage") || name == QLatin1String("signInScreen") ||
                name == QLatin1String("appShell")) {
                pages.append(name);
            }
        }
        return false;
    }
};

} // namespace

class TestApp : public QObject {
    Q_OBJECT

private slots:
    void startsInSpanishOnTheSignInScreenWithoutStoredSession() {
        BackendFixture fixture;
        App app;
        QTRY_COMPARE(app.page(), App::Page::signIn);
        QCOMPARE(AppLocalizationsResolver::currentLocale(), AppLocale::esES());
        auto* button = app.findChild<AppButton*>(QStringLiteral("signInButton"));
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("Iniciar sesión"));
    }

    void restoresStoredSessionWithoutShowingTheSignInForm() {
        BackendFixture fixture;
        fixture.storeSession();
        fixture.store().setAsynchronous(true);
        fixture.backend().on("GET", "/auth/me", FakeResponse::json(200, kMe).after(std::chrono::milliseconds(50)));
        QWidget root;
        PageRecorder recorder(&root);
        auto* app = new App(&root);
        QCOMPARE(app->page(), App::Page::loading);
        QTRY_COMPARE(app->page(), App::Page::shell);
        QVERIFY(!recorder.pages.contains(QStringLiteral("signInScreen")));
    }

    void signOutReplacesTheShellBySignIn() {
        BackendFixture fixture;
        fixture.storeSession();
        fixture.backend().on("GET", "/auth/me", FakeResponse::json(200, kMe));
        fixture.backend().on("POST", "/auth/logout", FakeResponse::raw(204, QByteArray(), QByteArray()));
        App app;
        QTRY_COMPARE(app.page(), App::Page::shell);
        QCoro::waitFor(AuthService::instance().signOut());
        QCOMPARE(app.page(), App::Page::signIn);
        QVERIFY(!fixture.store().value(QStringLiteral("access_token")));
    }

    void switchingLanguageRetranslatesAndIsStored() {
        BackendFixture fixture;
        App app;
        QTRY_COMPARE(app.page(), App::Page::signIn);
        QCoro::waitFor(StateRegistry::instance().get<LocaleState>().setLocale(AppLocale::enUS()));
        QCOMPARE(AppLocalizationsResolver::currentLocale(), AppLocale::enUS());
        QCOMPARE(app.findChild<AppButton*>(QStringLiteral("signInButton"))->text(), QStringLiteral("Sign in"));
        QCOMPARE(fixture.store().value(QStringLiteral("app_locale")), QStringLiteral("en_US"));
    }

    void storedLanguageIsUsedAtStart() {
        BackendFixture fixture;
        fixture.store().set(QStringLiteral("app_locale"), QStringLiteral("en"));
        App app;
        QTRY_COMPARE(app.page(), App::Page::signIn);
        QTRY_COMPARE(app.findChild<AppButton*>(QStringLiteral("signInButton"))->text(), QStringLiteral("Sign in"));
    }

    void messagesGoToTheWindowBarOnceSignInIsShown() {
        BackendFixture fixture;
        App app;
        QTRY_COMPARE(app.page(), App::Page::signIn);
        AppNotifier::showInfo(QStringLiteral("hola"));
        auto* bar = app.findChild<MessageBar*>();
        QVERIFY(bar);
        QVERIFY(bar->currentMessage());
        QCOMPARE(bar->currentMessage()->text, QStringLiteral("hola"));
    }
};

QTEST_MAIN(TestApp)
#include "test_app.moc"
