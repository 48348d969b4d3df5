/*
 * Reads the user's AppsUseLightTheme registry value, maps it to light or dark through
 * darkTitleBarFor, and sets the window's immersive dark mode attribute to match.
 */
#include "win32/windows_title_bar.h"

#include "portable/title_bar_theme.h"

#include <dwmapi.h>

#include <cstdint>
#include <optional>

namespace {

// DWMWA_USE_IMMERSIVE_DARK_MODE, named in newer SDKs only.
constexpr DWORD immersiveDarkModeAttribute = 20;

std::optional<std::uint32_t> appsUseLightTheme() {
    DWORD value = 0;
    DWORD size = sizeof(value);
    const LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    // A missing key or a value that is not a DWORD both give none, and the title bar is not
    // touched.
    if (status != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return value;
}

} // namespace

void applySystemTitleBarTheme(HWND window) {
    const std::optional<bool> dark = darkTitleBarFor(appsUseLightTheme());
    if (!dark) {
        return;
    }
    const BOOL enable = *dark ? TRUE : FALSE;
    // Sets the attribute either way, so a window that was dark turns light again when the setting
    // changes.
    DwmSetWindowAttribute(window, immersiveDarkModeAttribute, &enable, sizeof(enable));
}
