#pragma once
// The bottom navigation of narrow windows: a dark bar 64 high with one icon entry per section, in equal shares of
// the width, the indicator along the top edge.

#include "state/app_navigation_destination.h"

#include <QFrame>
#include <QList>

class NavItem;

class AppBottomNav final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppBottomNav)

public:
    explicit AppBottomNav(const QList<AppNavigationDestination>& destinations, QWidget* parent = nullptr);

    void setSelectedIndex(int index);
    // Accessible names only; the bar shows no labels.
    void setLabels(const QStringList& labels);
    const QList<NavItem*>& items() const { return m_items; }

signals:
    void destinationSelected(int index);

private:
    QList<NavItem*> m_items;
};
