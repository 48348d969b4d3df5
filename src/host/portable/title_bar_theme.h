#pragma once
// The title bar's light or dark look from the system setting AppsUseLightTheme.

#include <cstdint>
#include <optional>

// No value (older Windows, or the setting cannot be read): none, the title bar keeps the system default.
// 0: dark. Any other value: light.
std::optional<bool> darkTitleBarFor(std::optional<std::uint32_t> appsUseLightTheme);
