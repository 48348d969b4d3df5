#include "main/app_shell.h"

#include "l10n/app_localizations_resolver.h"
#include "navigation/app_navigation_scaffold.h"
#include "navigation/app_routes.h"
#include "navigation/navigation_helper.h"
#include "navigation/section_navigator.h"
#include "state/account_config_state.h"
#include "state/locale_state.h"
#include "state/navigation_state.h"
#include "state/state_registry.h"

#include <QPointer>
#include <QVBoxLayout>

AppShell::AppShell(QWidget* parent)
    : QFrame(parent), m_navigation(StateRegistry::instance().get<NavigationState>()),
      m_scaffold(new AppNavigationScaffold(m_navigation.destinations(), AppLocalizationsResolver::current().appTitle(),
                                           this)) {
    setObjectName(QStringLiteral("appShell"));
    // Created here, once a user is known: its load may ask the backend for the user's workshops.
    StateRegistry::instance().get<AccountConfigState>();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scaffold);

    m_scaffold->setLabelBuilder(
        [](const QString& route) { return AppRoutes::labelForRoute(AppLocalizationsResolver::current(), route); });
    connect(m_scaffold, &AppNavigationScaffold::destinationSelected, this,
            [this](int index) { requestSection(index); });
    connect(&m_navigation, &NavigationState::changed, this, &AppShell::followNavigation);
    connect(&StateRegistry::instance().get<LocaleState>(), &LocaleState::changed, m_scaffold,
            &AppNavigationScaffold::refreshLabels);
    followNavigation();
}

void AppShell::followNavigation() {
    const int index = m_navigation.selectedIndex();
    m_scaffold->setSelectedIndex(index);
    if (index != m_shownIndex)
        showSection(index);
}

QCoro::Task<> AppShell::requestSection(int index) {
    const QPointer<AppShell> self(this);
    const bool switched = co_await NavigationHelper::selectSection(index);
    // A page that stayed keeps its section marked as the selected one.
    if (self && !switched)
        m_scaffold->setSelectedIndex(m_navigation.selectedIndex());
}

void AppShell::showSection(int index) {
    m_shownIndex = index;
    m_scaffold->setBody(AppRoutes::buildPage(index, m_navigation.navigatorKey(index)));
}
