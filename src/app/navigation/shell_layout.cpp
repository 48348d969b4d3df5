#include "navigation/shell_layout.h"

#include <QWidget>

ShellBand ShellLayout::bandFor(int windowWidth) {
    if (windowWidth < tabletMinWidth)
        return ShellBand::mobile;
    if (windowWidth < desktopMinWidth)
        return ShellBand::tablet;
    if (windowWidth < largeDesktopMinWidth)
        return ShellBand::desktop;
    return ShellBand::largeDesktop;
}

bool ShellLayout::usesShellChrome(const QWidget* widget) {
    return usesShellChrome(widget->window()->width());
}
