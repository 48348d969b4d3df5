/*
 * Assembles the Sales section's route table: SalesScreen as the root, list and details routes
 * taking plain BaseArgs, an invoice PDF route that needs InvoicePdfArgs, and a seller form fed
 * FormArgs<Workshop>.
 */
#include "navigation/sales_routes.h"

#include "l10n/app_localizations_resolver.h"
#include "ui/screens/invoices/invoice_pdf_screen.h"
#include "ui/screens/sales/sale_details_screen.h"
#include "ui/screens/sales/sales_route_names.h"
#include "ui/screens/sales/sales_screen.h"
#include "ui/screens/sales/view_sales_screen.h"
#include "ui/screens/settings/seller_form_screen.h"

RouteTable SalesRoutes::table() {
    // The title in the language of the moment the page is made.
    RouteTable table([] {
        return new SalesScreen(std::make_shared<const BaseArgs>(AppLocalizationsResolver::current().navSales()));
    });
    table.add<BaseArgs>(SalesRouteNames::view,
                        [](std::shared_ptr<const BaseArgs> args) { return new ViewSalesScreen(std::move(args)); });
    table.add<BaseArgs>(SalesRouteNames::details,
                        [](std::shared_ptr<const BaseArgs> args) { return new SaleDetailsScreen(std::move(args)); });
    // Only InvoicePdfArgs are accepted, so callers set generateInvoice and canGoBack through that
    // type; plain BaseArgs carrying the sale id are refused.
    table.add<InvoicePdfArgs>(SalesRouteNames::detailsPdf, [](std::shared_ptr<const InvoicePdfArgs> args) {
        return new InvoicePdfScreen(std::move(args));
    });
    // Reuses the settings seller form with Workshop records. No route here is added with
    // Presence::optional, so pushing any of them without arguments builds nothing.
    table.add<FormArgs<Workshop>>(SalesRouteNames::seller, [](std::shared_ptr<const FormArgs<Workshop>> args) {
        return new SellerFormScreen(std::move(args));
    });
    return table;
}
