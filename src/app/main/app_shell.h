#pragma once
// The view shown while a user is signed in: the navigation frame with the five sections, showing the selected
// section's navigation stack. Choosing another section replaces the stack, which starts again at its first screen,
// once its pages agree to be left.

#include <QFrame>

#include <qcorotask.h>

class AppNavigationScaffold;
class NavigationState;

class AppShell final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppShell)

public:
    explicit AppShell(QWidget* parent = nullptr);

    AppNavigationScaffold* scaffold() const { return m_scaffold; }

private:
    void followNavigation();
    // The section switch of the navigation items: waits for the shown pages to agree to be left.
    QCoro::Task<> requestSection(int index);
    void showSection(int index);

    NavigationState& m_navigation;
    AppNavigationScaffold* m_scaffold;
    int m_shownIndex = -1;
};
