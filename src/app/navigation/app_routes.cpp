#include "navigation/app_routes.h"

#include "l10n/app_localizations.h"
#include "navigation/clients_navigator.h"
#include "navigation/inventory_navigator.h"
#include "navigation/sales_navigator.h"
#include "navigation/selling_navigator.h"
#include "navigation/settings_navigator.h"

QList<AppNavigationDestination> AppRoutes::destinations() {
    return AppNavigationDestination::mainSections();
}

SectionNavigator* AppRoutes::buildPage(int index, NavigatorKey& key) {
    switch (index) {
    case 0:
        return new SellingNavigator(key);
    case 1:
        return new InventoryNavigator(key);
    case 2:
        return new ClientsNavigator(key);
    case 3:
        return new SalesNavigator(key);
    default:
        return new SettingsNavigator(key);
    }
}

QString AppRoutes::labelForRoute(const AppLocalizations& texts, const QString& route) {
    if (route == selling)
        return texts.navSelling();
    if (route == inventory)
        return texts.navInventory();
    if (route == clients)
        return texts.navClients();
    if (route == sales)
        return texts.navSales();
    if (route == settings)
        return texts.navSettings();
    return route;
}
