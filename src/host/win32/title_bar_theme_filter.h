#pragma once
// Watches the main window's native messages and gives its title bar the system's theme again whenever Windows
// announces a colour change.

#include <QAbstractNativeEventFilter>

#include <windows.h>

class TitleBarThemeFilter final : public QAbstractNativeEventFilter {
public:
    explicit TitleBarThemeFilter(HWND window);
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    HWND m_window;
};
