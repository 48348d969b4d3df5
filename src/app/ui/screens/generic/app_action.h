#pragma once
// One action of a section's home screen: a Lucide icon, a label and what a tap does.

#include <QString>

#include <functional>

struct AppAction {
    char32_t icon = 0;
    QString label;
    std::function<void()> onTap;
};
