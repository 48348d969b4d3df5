#pragma once
// What the visible screen publishes to the shell: its title and the control at the start of the title bar.

#include <QString>

// The control at the start of a title bar: back one page, home to the section's first page, or nothing.
enum class AppBarLeadingAction { back, home, none };

struct ScreenConfig {
    QString title;
    AppBarLeadingAction leadingAction = AppBarLeadingAction::back;

    friend bool operator==(const ScreenConfig&, const ScreenConfig&) = default;
};
