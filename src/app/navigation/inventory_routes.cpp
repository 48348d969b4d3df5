#include "navigation/inventory_routes.h"

#include "l10n/app_localizations_resolver.h"
#include "ui/screens/inventory/add_inventory_items_screen.h"
#include "ui/screens/inventory/create_inventory_screen.h"
#include "ui/screens/inventory/inventory_differences_screen.h"
#include "ui/screens/inventory/inventory_screen.h"
#include "ui/screens/inventory/item_form_screen.h"
#include "ui/screens/inventory/manage_inventory_items_screen.h"
#include "ui/screens/inventory/review_inventory_screen.h"
#include "ui/screens/inventory/review_item_form_screen.h"

namespace {

using ItemFormArgs = FormArgs<InventoryItem>;

} // namespace

RouteTable InventoryRoutes::table() {
    // The root's title in the language of the moment the page is made.
    RouteTable table([] {
        return new InventoryScreen(
            std::make_shared<const BaseArgs>(AppLocalizationsResolver::current().inventoryTitle()));
    });
    table.add<BaseArgs>(
        add, [](std::shared_ptr<const BaseArgs> args) { return new AddInventoryItemsScreen(std::move(args)); });
    table.add<BaseArgs>(
        view, [](std::shared_ptr<const BaseArgs> args) { return new ManageInventoryItemsScreen(std::move(args)); });
    for (const QString& route : {formAdd, formEdit})
        table.add<ItemFormArgs>(
            route, [](std::shared_ptr<const ItemFormArgs> args) { return new ItemFormScreen(std::move(args)); });
    for (const QString& route : {reviewFormAdd, reviewFormEdit})
        table.add<ItemFormArgs>(
            route, [](std::shared_ptr<const ItemFormArgs> args) { return new ReviewItemFormScreen(std::move(args)); });
    table.add<CreateInventoryArgs>(create, [](std::shared_ptr<const CreateInventoryArgs> args) {
        return new CreateInventoryScreen(std::move(args));
    });
    table.add<BaseArgs>(
        review, [](std::shared_ptr<const BaseArgs> args) { return new ReviewInventoryScreen(std::move(args)); });
    table.add<ReviewDifferencesArgs>(differences, [](std::shared_ptr<const ReviewDifferencesArgs> args) {
        return new InventoryDifferencesScreen(std::move(args));
    });
    return table;
}
