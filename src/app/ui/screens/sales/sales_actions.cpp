#include "ui/screens/sales/sales_actions.h"

#include "l10n/app_localizations_resolver.h"
#include "navigation/section_navigator.h"
#include "ui/screens/sales/sales_route_names.h"

#include <QPointer>

QList<AppAction> SalesActions::actions(QWidget* context, const QString& workshopName, const QString& workshopId) {
    const QPointer<QWidget> view(context);
    return {{0xE5AC, AppLocalizationsResolver::current().salesViewAction(), [view, workshopName, workshopId] {
                 if (SectionNavigator* navigator = view ? SectionNavigator::of(view) : nullptr)
                     navigator->push(SalesRouteNames::view, std::make_shared<const BaseArgs>(workshopName, workshopId));
             }}};
}
