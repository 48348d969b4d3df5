#include "navigation/app_routes.h"

#include "l10n/app_localizations.h"
#include "navigation/clients_routes.h"
#include "navigation/inventory_routes.h"
#include "navigation/route_observer.h"
#include "navigation/sales_routes.h"
#include "navigation/section_navigator.h"
#include "navigation/selling_routes.h"
#include "navigation/settings_routes.h"

#include <algorithm>

namespace {

// One row per main section, in the order of AppNavigationDestination::mainSections(): its root route, the name its
// navigator goes by, and the section's route table, which is the one place the section lists its screens.
struct SectionRow {
    QString route;
    const char* navigatorName;
    RouteTable (*routes)();
};

const QList<SectionRow>& sectionRows() {
    static const QList<SectionRow> rows{
        {AppRoutes::selling, "sellingNavigator", &SellingRoutes::table},
        {AppRoutes::inventory, "inventoryNavigator", &InventoryRoutes::table},
        {AppRoutes::clients, "clientsNavigator", &ClientsRoutes::table},
        {AppRoutes::sales, "salesNavigator", &SalesRoutes::table},
        {AppRoutes::settings, "settingsNavigator", &SettingsRoutes::table},
    };
    return rows;
}

} // namespace

QList<AppNavigationDestination> AppRoutes::destinations() {
    return AppNavigationDestination::mainSections();
}

SectionNavigator* AppRoutes::buildPage(int index, NavigatorKey& key) {
    // Any index past the list opens the last section, Settings.
    const qsizetype last = sectionRows().size() - 1;
    const SectionRow& row = sectionRows().at(std::clamp<qsizetype>(index, 0, last));
    auto* navigator = new SectionNavigator(row.routes(), key, RouteObserver::app());
    navigator->setObjectName(QString::fromLatin1(row.navigatorName));
    return navigator;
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
