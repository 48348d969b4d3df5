#include "navigation/settings_routes.h"

#include "navigation/app_routes.h"
#include "ui/screens/settings/create_workshop_screen.h"
#include "ui/screens/settings/locale_selection_screen.h"
#include "ui/screens/settings/seller_form_screen.h"
#include "ui/screens/settings/settings_screen.h"
#include "ui/screens/settings/waiting_operations_screen.h"
#include "ui/screens/settings/workshop_selection_screen.h"

RouteTable SettingsRoutes::table() {
    RouteTable table([] { return new SettingsScreen; });
    table.add<BaseArgs>(AppRoutes::settingsWorkshopSelect, [](std::shared_ptr<const BaseArgs> args) {
        return new WorkshopSelectionScreen(std::move(args));
    });
    table.add<BaseArgs>(
        AppRoutes::settingsWorkshopCreate,
        [](std::shared_ptr<const BaseArgs> args) { return new CreateWorkshopScreen(std::move(args)); },
        RouteTable::Presence::optional);
    table.add<FormArgs<Workshop>>(
        AppRoutes::settingsWorkshopSeller,
        [](std::shared_ptr<const FormArgs<Workshop>> args) { return new SellerFormScreen(std::move(args)); });
    table.add<BaseArgs>(AppRoutes::settingsLocale, [](std::shared_ptr<const BaseArgs> args) {
        return new LocaleSelectionScreen(std::move(args));
    });
    table.add<BaseArgs>(AppRoutes::settingsOperations, [](std::shared_ptr<const BaseArgs> args) {
        return new WaitingOperationsScreen(std::move(args));
    });
    return table;
}
