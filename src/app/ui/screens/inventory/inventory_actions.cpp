#include "ui/screens/inventory/inventory_actions.h"

#include "l10n/app_localizations_resolver.h"
#include "navigation/base_args.h"
#include "navigation/inventory_routes.h"
#include "ui/screens/inventory/inventory_glyphs.h"
#include "utils/constants/error_messages.h"

QList<AppAction> InventoryActions::actions(const Push& push, const QString& inventoryName, const QString& inventoryId,
                                           const QString& workshopId) {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    const QString items = ErrorMessages::entityItems();
    return {
        {InventoryGlyph::packagePlus, texts.inventoryAddAction() + items,
         [=] {
             push(InventoryRoutes::add,
                  std::make_shared<const BaseArgs>(AppLocalizationsResolver::current().inventoryAddTitle(inventoryName),
                                                   inventoryId, workshopId));
         }},
        {InventoryGlyph::list, texts.inventoryManageAction() + items,
         [=] { push(InventoryRoutes::view, std::make_shared<const BaseArgs>(inventoryName, inventoryId)); }},
        {InventoryGlyph::clipboardCheck, texts.inventoryReviewAction(),
         [=] {
             push(InventoryRoutes::review,
                  std::make_shared<const BaseArgs>(
                      AppLocalizationsResolver::current().inventoryCountTitle(inventoryName), inventoryId));
         }},
    };
}
