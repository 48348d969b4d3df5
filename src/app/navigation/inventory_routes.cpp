#include "navigation/inventory_routes.h"

#include "l10n/app_localizations_resolver.h"
#include "ui/screens/generic/section_placeholder_screen.h"

RouteTable InventoryRoutes::table() {
    // The title in the language of the moment the page is made.
    return RouteTable([] {
        return new SectionPlaceholderScreen(
            std::make_shared<const BaseArgs>(AppLocalizationsResolver::current().navInventory()));
    });
}
