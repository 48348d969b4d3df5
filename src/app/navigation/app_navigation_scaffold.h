#pragma once
// The frame of the signed-in application. It picks its layout from the window width on every resize: below 640
// a bottom bar under the content, with the operations waiting on this till (when some do) just above it; from 640 a
// compact side navigation, from 1024 an expanded one, and above 1536 the content centred at most 1280 wide. On wide
// windows it draws the title bar published in ScreenState. The body (the selected section's navigator) stays in
// place across layouts, so its pages are kept.

#include "navigation/shell_layout.h"
#include "state/app_navigation_destination.h"
#include "state/screen_config.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AppBottomNav;
class AppSideNav;
class AppTitleBar;
class QHBoxLayout;
class ScreenState;
class WaitingOperationsIndicator;

class AppNavigationScaffold final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppNavigationScaffold)

public:
    using LabelBuilder = std::function<QString(const QString& route)>;

    AppNavigationScaffold(const QList<AppNavigationDestination>& destinations, const QString& title,
                          QWidget* parent = nullptr);
    ~AppNavigationScaffold() override;

    void setSelectedIndex(int index);
    // Asked again whenever the labels may have changed (a new language).
    void setLabelBuilder(LabelBuilder labelBuilder);
    void refreshLabels();
    // Takes ownership; the previous body is put away and deleted later.
    void setBody(QWidget* body);
    QWidget* body() const { return m_body; }

    ShellBand band() const { return m_band; }
    AppSideNav* sideNav() const { return m_sideNav; }
    AppBottomNav* bottomNav() const { return m_bottomNav; }
    WaitingOperationsIndicator* waitingBar() const { return m_waitingBar; }
    AppTitleBar* titleBar() const { return m_titleBar; }
    QWidget* bodyHost() const { return m_bodyHost; }

signals:
    void destinationSelected(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyBand();
    void followScreenState();

    QList<AppNavigationDestination> m_destinations;
    LabelBuilder m_labelBuilder;
    ScreenState& m_screenState;
    AppSideNav* m_sideNav;
    AppTitleBar* m_titleBar;
    QWidget* m_bodyHost;
    QHBoxLayout* m_centring;
    WaitingOperationsIndicator* m_waitingBar;
    AppBottomNav* m_bottomNav;
    QPointer<QWidget> m_body;
    ShellBand m_band = ShellBand::desktop;
    std::optional<AppBarLeadingAction> m_leadingAction;
    QMetaObject::Connection m_screenStateConnection;
};
