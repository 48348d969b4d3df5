#include "navigation/selling_routes.h"

#include "l10n/app_localizations_resolver.h"
#include "ui/screens/invoices/invoice_pdf_screen.h"
#include "ui/screens/selling/payment_screen.h"
#include "ui/screens/selling/sale_success_screen.h"
#include "ui/screens/selling/select_client_screen.h"
#include "ui/screens/selling/selling_inventory_screen.h"
#include "ui/screens/selling/selling_route_names.h"
#include "ui/screens/selling/selling_screen.h"
#include "ui/screens/settings/seller_form_screen.h"

RouteTable SellingRoutes::table() {
    // Titles in the language of the moment the page is made.
    RouteTable table([] {
        return new SellingScreen(
            std::make_shared<const BaseArgs>(AppLocalizationsResolver::current().sellingStartTitle()));
    });
    table.add<BaseArgs>(
        SellingRouteNames::clientSelect,
        [](std::shared_ptr<const BaseArgs>) {
            const AppLocalizations& texts = AppLocalizationsResolver::current();
            return new SelectClientScreen(
                std::make_shared<const BaseArgs>(texts.sellingSelectEntity(texts.sellingEntityClient())));
        },
        RouteTable::Presence::optional);
    table.add<ClientChoiceArgs>(SellingRouteNames::clientChange, [](std::shared_ptr<const ClientChoiceArgs> args) {
        return new SelectClientScreen(std::move(args));
    });
    table.add<FormArgs<Workshop>>(SellingRouteNames::seller, [](std::shared_ptr<const FormArgs<Workshop>> args) {
        return new SellerFormScreen(std::move(args));
    });
    table.add<SellingFlowArgs>(SellingRouteNames::view, [](std::shared_ptr<const SellingFlowArgs> args) {
        return new SellingInventoryScreen(std::move(args));
    });
    table.add<SellingFlowArgs>(SellingRouteNames::payment, [](std::shared_ptr<const SellingFlowArgs> args) {
        return new PaymentScreen(std::move(args));
    });
    table.add<SaleSuccessArgs>(SellingRouteNames::success, [](std::shared_ptr<const SaleSuccessArgs> args) {
        return new SaleSuccessScreen(std::move(args));
    });
    table.add<InvoicePdfArgs>(SellingRouteNames::invoice, [](std::shared_ptr<const InvoicePdfArgs> args) {
        return new InvoicePdfScreen(std::move(args));
    });
    return table;
}
