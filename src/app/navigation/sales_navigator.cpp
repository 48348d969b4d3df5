#include "navigation/sales_navigator.h"

#include "l10n/app_localizations_resolver.h"
#include "navigation/route_observer.h"
#include "ui/screens/generic/section_placeholder_screen.h"

namespace {

RouteTable routes() {
    // The title in the language of the moment the page is made.
    return RouteTable([] {
        return new SectionPlaceholderScreen(
            std::make_shared<const BaseArgs>(AppLocalizationsResolver::current().navSales()));
    });
}

} // namespace

SalesNavigator::SalesNavigator(NavigatorKey& key, QWidget* parent)
    : SectionNavigator(routes(), key, RouteObserver::app(), parent) {
    setObjectName(QStringLiteral("salesNavigator"));
}
