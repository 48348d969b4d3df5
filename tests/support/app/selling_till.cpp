/*
 * Builds the selling section's navigator page for index 0 inside a window of its own and drives it
 * with key clicks. key() waits until the named button is visible before pressing its shortcut.
 * scan() types a code through the scan catcher, using a scripted clock.
 */
#include "app/selling_till.h"

#include "navigation/app_routes.h"
#include "state/navigation_state.h"
#include "state/state_registry.h"
#include "ui/screens/selling/checkout_scan_catcher.h"
#include "ui/screens/selling/selling_inventory_screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QVBoxLayout>

using namespace std::chrono_literals;

SellingTill::SellingTill() : m_window(std::make_unique<QWidget>()) {
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    m_navigator = AppRoutes::buildPage(0, StateRegistry::instance().get<NavigationState>().navigatorKey(0));
    layout->addWidget(m_navigator);
    m_window->resize(1280, 800);
}

bool SellingTill::activate() {
    m_window->show();
    m_window->activateWindow();
    return QTest::qWaitForWindowActive(m_window.get());
}

void SellingTill::key(Qt::Key key, const char* button) {
    const QString name = QString::fromLatin1(button);
    // QTRY_VERIFY returns from the enclosing function when it fails, so it runs inside a lambda
    // that returns void. The key is still pressed after a failure.
    [this, &name] {
        QTRY_VERIFY(m_navigator->topPage()->findChild<QAbstractButton*>(name));
        QTRY_VERIFY(m_navigator->topPage()->findChild<QAbstractButton*>(name)->isVisible());
    }();
    QTest::keyClick(m_window.get(), key);
}

void SellingTill::scan(SellingInventoryScreen* screen, const QString& code) {
    m_now = std::chrono::steady_clock::now() + 200ms;
    // Each read of the clock advances it by 10 ms, so the first read is 210 ms after the moment
    // scan() began.
    screen->scanCatcher()->setClock([this] { return m_now += 10ms; });
    // Characters go to the focused widget, or to the window when nothing has focus.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : m_window.get();
    for (const QChar c : code)
        QTest::keyClick(target, c.toLatin1());
    QTest::keyClick(target, Qt::Key_Return);
}
