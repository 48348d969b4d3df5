/*
 * Re-applies the system title bar theme to one window each time Windows sends that window a
 * colour-change message, and lets every message go on to Qt.
 */
#include "win32/title_bar_theme_filter.h"

#include "win32/windows_title_bar.h"

TitleBarThemeFilter::TitleBarThemeFilter(HWND window) : m_window(window) {}

bool TitleBarThemeFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) {
    static_cast<void>(result);
    if (eventType != "windows_generic_MSG") {
        return false;
    }
    const auto* native = static_cast<const MSG*>(message);
    // Other windows and other messages are ignored.
    if (native->hwnd == m_window && native->message == WM_DWMCOLORIZATIONCOLORCHANGED) {
        applySystemTitleBarTheme(m_window);
    }
    // Qt still handles the message itself.
    return false;
}
