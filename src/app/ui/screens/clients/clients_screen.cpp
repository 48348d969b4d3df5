#include "ui/screens/clients/clients_screen.h"

#include "state/account_config_state.h"
#include "state/state_registry.h"
#include "ui/screens/clients/clients_actions.h"
#include "ui/screens/generic/action_card_list.h"

ClientsScreen::ClientsScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent)
    : FetchScreen(std::move(args), parent) {
    setObjectName(QStringLiteral("clientsScreen"));
    connect(&StateRegistry::instance().get<AccountConfigState>(), &AccountConfigState::changed, this,
            [this] { setScreenState([] {}); });
}

ScreenConfig ClientsScreen::buildScreenConfig() const {
    return {args().title, AppBarLeadingAction::none};
}

QCoro::Task<> ClientsScreen::fetchCallback() {
    co_return;
}

QWidget* ClientsScreen::buildScreenContent() {
    const AccountConfigState& account = StateRegistry::instance().get<AccountConfigState>();
    auto* list = new ActionCardList(ClientsActions::actions(this, account.selectedWorkshopName().value_or(QString()),
                                                            account.selectedWorkshopId().value_or(QString())));
    list->setObjectName(QStringLiteral("clientsActions"));
    return list->inSectionMargins();
}
