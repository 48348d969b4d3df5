#pragma once
// The side navigation of wide windows, on the dark navigation background: the product header, one entry per
// section without gaps, and the account panel at the foot. Expanded it is 236 wide with labels; compact 84.

#include "state/app_navigation_destination.h"

#include <QFrame>
#include <QList>

class AccountContextPanel;
class NavItem;
class SideNavHeader;

class AppSideNav final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppSideNav)

public:
    AppSideNav(const QList<AppNavigationDestination>& destinations, const QString& title, QWidget* parent = nullptr);

    void setExpanded(bool expanded);
    bool isExpanded() const { return m_expanded; }
    void setSelectedIndex(int index);
    void setLabels(const QStringList& labels);
    const QList<NavItem*>& items() const { return m_items; }

signals:
    void destinationSelected(int index);

private:
    SideNavHeader* m_header;
    QList<NavItem*> m_items;
    AccountContextPanel* m_account;
    bool m_expanded = false;
};
