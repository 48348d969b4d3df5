#pragma once
// The width bands of the shell, decided by the window width: mobile below 640 (bottom bar, screens draw their own
// title bar), tablet below 1024 (compact side navigation), desktop up to 1536, and above that large desktop
// (content centred). From 640 the shell draws the title bar.

class QWidget;

enum class ShellBand { mobile, tablet, desktop, largeDesktop };

class ShellLayout final {
public:
    ShellLayout() = delete;

    static constexpr int tabletMinWidth = 640;
    static constexpr int desktopMinWidth = 1024;
    static constexpr int largeDesktopMinWidth = 1537;

    static ShellBand bandFor(int windowWidth);
    static bool usesShellChrome(int windowWidth) { return windowWidth >= tabletMinWidth; }
    // For a widget: the width of the window it is shown in.
    static bool usesShellChrome(const QWidget* widget);
};
