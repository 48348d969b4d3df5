#include "navigation/selling_navigator.h"

#include "l10n/app_localizations_resolver.h"
#include "navigation/route_observer.h"
#include "ui/screens/generic/section_placeholder_screen.h"
#include "ui/screens/selling/payment_screen.h"
#include "ui/screens/selling/sale_success_screen.h"
#include "ui/screens/selling/select_client_screen.h"
#include "ui/screens/selling/selling_inventory_screen.h"
#include "ui/screens/selling/selling_routes.h"
#include "ui/screens/selling/selling_screen.h"

namespace {

RouteTable routes() {
    // Titles in the language of the moment the page is made.
    RouteTable table([] {
        return new SellingScreen(
            std::make_shared<const BaseArgs>(AppLocalizationsResolver::current().sellingStartTitle()));
    });
    table.add<BaseArgs>(
        SellingRoutes::clientSelect,
        [](std::shared_ptr<const BaseArgs>) {
            const AppLocalizations& texts = AppLocalizationsResolver::current();
            return new SelectClientScreen(
                std::make_shared<const BaseArgs>(texts.sellingSelectEntity(texts.sellingEntityClient())));
        },
        RouteTable::Presence::optional);
    table.add<SellingFlowArgs>(SellingRoutes::view, [](std::shared_ptr<const SellingFlowArgs> args) {
        return new SellingInventoryScreen(std::move(args));
    });
    table.add<SellingFlowArgs>(SellingRoutes::payment, [](std::shared_ptr<const SellingFlowArgs> args) {
        return new PaymentScreen(std::move(args));
    });
    table.add<SaleSuccessArgs>(SellingRoutes::success, [](std::shared_ptr<const SaleSuccessArgs> args) {
        return new SaleSuccessScreen(std::move(args));
    });
    // The invoice PDF screen belongs to the Sales section's work; until it is here its route shows its title.
    table.add<InvoicePdfArgs>(SellingRoutes::invoice, [](std::shared_ptr<const InvoicePdfArgs> args) {
        return new SectionPlaceholderScreen(std::move(args));
    });
    return table;
}

} // namespace

SellingNavigator::SellingNavigator(NavigatorKey& key, QWidget* parent)
    : SectionNavigator(routes(), key, RouteObserver::app(), parent) {
    setObjectName(QStringLiteral("sellingNavigator"));
}
