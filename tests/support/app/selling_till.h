#pragma once
// The till's window for end-to-end tests: the selling section's navigator filling a 1280 x 800 window, driven as a
// cashier does, by the keys of the buttons on screen and by reads of the barcode reader.

#include "navigation/section_navigator.h"
#include "ui/screens/generic/fetch_screen.h"

#include <QWidget>
#include <QtTest>

#include <chrono>
#include <memory>

class SellingInventoryScreen;

class SellingTill final {
public:
    SellingTill();

    // Shortcuts work in the active window only: false when the window did not become active.
    bool activate();
    QWidget* window() const { return m_window.get(); }
    SectionNavigator* navigator() const { return m_navigator; }

    // The screen on top once it shows its content; null when another one is there.
    template <typename Screen> Screen* shown() {
        Screen* screen = nullptr;
        [this, &screen] {
            QTRY_VERIFY(qobject_cast<Screen*>(m_navigator->topPage()));
            screen = qobject_cast<Screen*>(m_navigator->topPage());
            QTRY_COMPARE_WITH_TIMEOUT(screen->body(), FetchScreen::Body::content, 10000);
        }();
        return screen;
    }

    // A cashier's key, pressed once its button is on screen: a new body shows on the next turn of the event loop.
    void key(Qt::Key key, const char* button);
    // A read of the barcode reader: the characters come as fast as a reader types them.
    void scan(SellingInventoryScreen* screen, const QString& code);

private:
    std::unique_ptr<QWidget> m_window;
    SectionNavigator* m_navigator = nullptr;
    std::chrono::steady_clock::time_point m_now = std::chrono::steady_clock::now();
};
