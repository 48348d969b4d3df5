#include "ui/screens/sales/sales_screen.h"

#include "state/account_config_state.h"
#include "state/state_registry.h"
#include "ui/screens/generic/action_card_list.h"
#include "ui/screens/sales/sales_actions.h"

SalesScreen::SalesScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent) : FetchScreen(std::move(args), parent) {
    setObjectName(QStringLiteral("salesScreen"));
    connect(&StateRegistry::instance().get<AccountConfigState>(), &AccountConfigState::changed, this,
            [this] { setScreenState([] {}); });
}

ScreenConfig SalesScreen::buildScreenConfig() const {
    return {args().title, AppBarLeadingAction::none};
}

QCoro::Task<> SalesScreen::fetchCallback() {
    co_return;
}

QWidget* SalesScreen::buildScreenContent() {
    const AccountConfigState& account = StateRegistry::instance().get<AccountConfigState>();
    auto* list = new ActionCardList(SalesActions::actions(this, account.selectedWorkshopName().value_or(QString()),
                                                          account.selectedWorkshopId().value_or(QString())));
    return list->inSectionMargins();
}
