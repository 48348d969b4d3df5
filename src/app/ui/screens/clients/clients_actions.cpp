#include "ui/screens/clients/clients_actions.h"

#include "l10n/app_localizations_resolver.h"
#include "navigation/clients_routes.h"
#include "navigation/section_navigator.h"
#include "utils/constants/error_messages.h"

#include <QPointer>

namespace {

constexpr char32_t userPlusGlyph = 0xE1A2;
constexpr char32_t bookUserGlyph = 0xE54D;

std::function<void()> opener(QWidget* context, const QString& route, const QString& workshopName,
                             const QString& workshopId) {
    return [context = QPointer<QWidget>(context), route, workshopName, workshopId] {
        if (SectionNavigator* navigator = context ? SectionNavigator::of(context) : nullptr)
            navigator->push(route, std::make_shared<const BaseArgs>(workshopName, workshopId));
    };
}

} // namespace

QList<AppAction> ClientsActions::actions(QWidget* context, const QString& workshopName, const QString& workshopId) {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    const QString entity = ErrorMessages::entityClients();
    return {
        {userPlusGlyph, texts.clientsAddAction(entity), opener(context, ClientsRoutes::add, workshopName, workshopId)},
        {bookUserGlyph, texts.clientsViewAction(entity),
         opener(context, ClientsRoutes::view, workshopName, workshopId)},
    };
}
