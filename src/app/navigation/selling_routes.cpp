#include "navigation/selling_routes.h"

#include "l10n/app_localizations_resolver.h"
#include "ui/screens/generic/section_placeholder_screen.h"
#include "ui/screens/invoices/invoice_pdf_screen.h"

RouteTable SellingRoutes::table() {
    // The title in the language of the moment the page is made.
    RouteTable table([] {
        return new SectionPlaceholderScreen(
            std::make_shared<const BaseArgs>(AppLocalizationsResolver::current().sellingStartTitle()));
    });
    table.add<InvoicePdfArgs>(QStringLiteral("/selling/invoice"), [](std::shared_ptr<const InvoicePdfArgs> args) {
        return new InvoicePdfScreen(std::move(args));
    });
    return table;
}
