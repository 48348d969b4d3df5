#pragma once
// One main section of the shell: its root route and its Lucide icons. The five sections and their order are fixed
// here, so that NavigationState can be created without the navigation layer.

#include <QList>
#include <QString>

struct AppNavigationDestination {
    QString route;
    char32_t icon = 0;
    char32_t selectedIcon = 0;

    // Selling, inventory, clients, sales and settings, in display order.
    static QList<AppNavigationDestination> mainSections();

    friend bool operator==(const AppNavigationDestination&, const AppNavigationDestination&) = default;
};
