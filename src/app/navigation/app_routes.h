#pragma once
// The five main sections of the shell, their labels, and the section navigator of each; the route names that
// screens push.

#include "state/app_navigation_destination.h"

#include <QList>
#include <QString>

class AppLocalizations;
class NavigatorKey;
class SectionNavigator;

class AppRoutes final {
public:
    AppRoutes() = delete;

    static inline const QString selling = QStringLiteral("/selling");
    static inline const QString inventory = QStringLiteral("/inventory");
    static inline const QString clients = QStringLiteral("/clients");
    static inline const QString sales = QStringLiteral("/sales");
    static inline const QString settings = QStringLiteral("/settings");
    static inline const QString settingsWorkshopSelect = QStringLiteral("/settings/workshop/select");
    static inline const QString settingsWorkshopCreate = QStringLiteral("/settings/workshop/create");
    static inline const QString settingsWorkshopSeller = QStringLiteral("/settings/workshop/seller");
    static inline const QString settingsLocale = QStringLiteral("/settings/locale");
    static inline const QString settingsOperations = QStringLiteral("/settings/operations");

    static QList<AppNavigationDestination> destinations();
    // The navigator of the section at `index`, bound to `key`.
    static SectionNavigator* buildPage(int index, NavigatorKey& key);
    // The section's label in the language of `texts`; any other string unchanged.
    static QString labelForRoute(const AppLocalizations& texts, const QString& route);
};
