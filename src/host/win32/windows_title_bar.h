#pragma once
// Gives a window's title bar the system's light or dark app theme.

#include <windows.h>

// Reads AppsUseLightTheme afresh on every call; when it cannot be read the title bar is left as it is.
void applySystemTitleBarTheme(HWND window);
