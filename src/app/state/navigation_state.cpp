#include "state/navigation_state.h"

NavigationState::NavigationState(QList<AppNavigationDestination> destinations, QObject* parent)
    : QObject(parent), m_destinations(std::move(destinations)) {
    for (qsizetype i = 0; i < m_destinations.size(); ++i)
        m_navigatorKeys.push_back(std::make_unique<NavigatorKey>());
}

void NavigationState::selectDestination(int index) {
    if (index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    emit changed();
}

int NavigationState::indexOfRoute(const QString& route) const {
    for (qsizetype i = 0; i < m_destinations.size(); ++i)
        if (m_destinations.at(i).route == route)
            return static_cast<int>(i);
    return -1;
}
