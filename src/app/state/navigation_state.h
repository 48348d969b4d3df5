#pragma once
// Which main section the shell shows, and one navigator key per section.

#include "state/app_navigation_destination.h"
#include "state/navigator_key.h"

#include <QList>
#include <QObject>

#include <memory>
#include <vector>

class NavigationState final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NavigationState)

public:
    explicit NavigationState(QList<AppNavigationDestination> destinations = AppNavigationDestination::mainSections(),
                             QObject* parent = nullptr);

    const QList<AppNavigationDestination>& destinations() const { return m_destinations; }
    NavigatorKey& navigatorKey(int index) const { return *m_navigatorKeys.at(static_cast<std::size_t>(index)); }
    int selectedIndex() const { return m_selectedIndex; }
    // Notifies only when the index changes.
    void selectDestination(int index);
    // The index of the section with that root route, or -1.
    int indexOfRoute(const QString& route) const;

signals:
    void changed();

private:
    QList<AppNavigationDestination> m_destinations;
    std::vector<std::unique_ptr<NavigatorKey>> m_navigatorKeys;
    int m_selectedIndex = 0;
};
