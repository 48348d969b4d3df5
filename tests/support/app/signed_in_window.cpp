/*
 * Prepares the store and the fake backend for a signed-in user and selects the navigation
 * destination. It then creates App in a window of the given width and waits until App reaches its
 * shell page and the account configuration is ready. The store entries, the /auth/me route and the
 * destination are all in place before App is constructed. section() reaches the navigator through
 * the scaffold's body. capture() runs the accessibility walk and checks the image width before the
 * optional screenshot.
 */
#include "app/signed_in_window.h"

#include "app/accessibility_walk.h"
#include "app/backend_fixture.h"
#include "main/app.h"
#include "navigation/app_navigation_scaffold.h"
#include "navigation/section_navigator.h"
#include "state/account_config_state.h"
#include "state/navigation_state.h"
#include "state/state_registry.h"
#include "ui/screens/generic/fetch_screen.h"

#include <QApplication>
#include <QDir>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// This is the body /auth/me answers with for the signed-in user.
const QByteArray kMe = R"({"user":{"id":"u1","email":"ana@example.com"}})";

} // namespace

SignedInWindow::SignedInWindow(BackendFixture& fixture, int width, int destination, bool workshopSelected)
    : m_width(width) {
    fixture.storeSession();
    if (workshopSelected) {
        fixture.store().set(QStringLiteral("selected_workshop_id"), QStringLiteral("w1"));
        fixture.store().set(QStringLiteral("selected_workshop_name"), QStringLiteral("Taller Norte"));
        fixture.store().set(QStringLiteral("selected_currency"), QStringLiteral("EUR"));
    }
    fixture.backend().on("GET", "/auth/me", FakeResponse::json(200, kMe));
    StateRegistry::instance().get<NavigationState>().selectDestination(destination);
    auto* layout = new QVBoxLayout(&m_window);
    layout->setContentsMargins(0, 0, 0, 0);
    m_app = new App;
    layout->addWidget(m_app);
    m_window.resize(width, height);
    m_window.show();
    QApplication::setActiveWindow(&m_window);
    // Each wait uses QTRY's default timeout, and a failure is recorded against the running test.
    QTRY_COMPARE(m_app->page(), App::Page::shell);
    QTRY_VERIFY(StateRegistry::instance().get<AccountConfigState>().isReady());
}

SectionNavigator* SignedInWindow::section() const {
    // qobject_cast gives null when the scaffold's body is not a SectionNavigator.
    return qobject_cast<SectionNavigator*>(m_app->findChild<AppNavigationScaffold*>()->body());
}

QWidget* SignedInWindow::settledTop() const {
    QWidget* top = section()->topPage();
    // A page that never shows its content is the caller's to report, by what it then finds on it.
    if (auto* screen = qobject_cast<FetchScreen*>(top))
        static_cast<void>(QTest::qWaitFor([screen] { return screen->body() == FetchScreen::Body::content; }));
    // Letting pending events run means the caller inspects the page after its latest updates have
    // been processed.
    QCoreApplication::processEvents();
    return top;
}

void SignedInWindow::capture(const QString& name) {
    QCoreApplication::processEvents();
    const QStringList problems = AccessibilityWalk::problems(&m_window);
    // The failure message starts with the capture's name, followed by one problem per line.
    QVERIFY2(problems.isEmpty(), qPrintable(name + QStringLiteral(": ") + problems.join(QStringLiteral("\n"))));
    const QImage image = m_window.grab().toImage();
    // The grabbed image must be exactly the width the window was built with.
    QCOMPARE(image.width(), m_width);
    const QString folder = qEnvironmentVariable("TALLYVANE_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    // A capture named "clients-list" at width 800 is saved as "clients-list-800.png".
    QVERIFY(image.save(QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(name).arg(m_width))));
}

void SignedInWindow::addWidthRows() {
    QTest::addColumn<int>("width");
    // Each row is named by its width's digits: "500", "800" and "1280".
    for (const int width : {500, 800, 1280})
        QTest::newRow(QByteArray::number(width).constData()) << width;
}
