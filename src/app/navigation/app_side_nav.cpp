/*
 * Builds a fixed-width navigation column with the header on top, one NavItem per destination in
 * the given order, a stretch, and the account panel at the foot. Clicking an item emits
 * destinationSelected with its position in the list. Selection and labels are pushed in from
 * outside by index. setExpanded switches the width and label visibility on the header, the panel
 * and every item together.
 */
#include "navigation/app_side_nav.h"

#include "ui/components/shell/account_context_panel.h"
#include "ui/components/shell/nav_item.h"
#include "ui/components/shell/side_nav_header.h"
#include "ui/theme/app_theme.h"

#include <QVBoxLayout>

AppSideNav::AppSideNav(const QList<AppNavigationDestination>& destinations, const QString& title, QWidget* parent)
    : QFrame(parent), m_header(new SideNavHeader(title, this)), m_account(new AccountContextPanel(this)) {
    setObjectName(QStringLiteral("appSideNav"));
    setStyleSheet(
        QStringLiteral("QFrame#appSideNav { background: %1; }").arg(AppTheme::css(AppTheme::navigationBackground)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    for (qsizetype i = 0; i < destinations.size(); ++i) {
        const AppNavigationDestination& destination = destinations.at(i);
        auto* item = new NavItem(destination.icon, destination.selectedIcon, NavItemIndicatorPlacement::left,
                                 AppTheme::navItemHeight, AppTheme::navIconSize, this);
        // i is captured by value, so each item reports its own position in `destinations`, which
        // is also its index in m_items.
        connect(item, &NavItem::clicked, this, [this, i] { emit destinationSelected(static_cast<int>(i)); });
        column->addWidget(item);
        m_items.append(item);
    }
    column->addStretch(1);
    column->addWidget(m_account);
    // Applies the expanded width and shows labels on the children just created; without this call
    // the column would have no fixed width.
    setExpanded(true);
}

void AppSideNav::setExpanded(bool expanded) {
    m_expanded = expanded;
    setFixedWidth(expanded ? AppTheme::sideNavExpandedWidth : AppTheme::sideNavCompactWidth);
    m_header->setExpanded(expanded);
    m_account->setExpanded(expanded);
    for (NavItem* item : m_items)
        item->setShowLabel(expanded);
}

void AppSideNav::setSelectedIndex(int index) {
    // Only the item at `index` ends up selected; an out-of-range index such as -1 deselects every
    // item.
    for (qsizetype i = 0; i < m_items.size(); ++i)
        m_items.at(i)->setSelected(i == index);
}

void AppSideNav::setLabels(const QStringList& labels) {
    // Stops at the shorter list: with 5 items and 3 labels, items 3 and 4 keep whatever label they
    // had.
    for (qsizetype i = 0; i < m_items.size() && i < labels.size(); ++i)
        m_items.at(i)->setLabel(labels.at(i));
}
