#include "navigation/app_bottom_nav.h"

#include "ui/components/shell/nav_item.h"
#include "ui/theme/app_theme.h"

#include <QHBoxLayout>

AppBottomNav::AppBottomNav(const QList<AppNavigationDestination>& destinations, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("appBottomNav"));
    setStyleSheet(
        QStringLiteral("QFrame#appBottomNav { background: %1; }").arg(AppTheme::css(AppTheme::navigationBackground)));
    setFixedHeight(AppTheme::bottomNavHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (qsizetype i = 0; i < destinations.size(); ++i) {
        const AppNavigationDestination& destination = destinations.at(i);
        auto* item = new NavItem(destination.icon, destination.selectedIcon, NavItemIndicatorPlacement::top,
                                 AppTheme::bottomNavHeight, AppTheme::navIconSize, this);
        connect(item, &NavItem::clicked, this, [this, i] { emit destinationSelected(static_cast<int>(i)); });
        row->addWidget(item, 1);
        m_items.append(item);
    }
}

void AppBottomNav::setSelectedIndex(int index) {
    for (qsizetype i = 0; i < m_items.size(); ++i)
        m_items.at(i)->setSelected(i == index);
}

void AppBottomNav::setLabels(const QStringList& labels) {
    for (qsizetype i = 0; i < m_items.size() && i < labels.size(); ++i)
        m_items.at(i)->setLabel(labels.at(i));
}
