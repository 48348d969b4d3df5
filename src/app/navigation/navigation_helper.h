#pragma once
// Small navigation helpers: the title bars screens draw themselves, the leading control of any title bar, and
// the jumps to a page of the Settings section (workshop selection, the waiting operations).

#include "navigation/route_table.h"
#include "state/screen_config.h"

#include <QString>

#include <qcorotask.h>

#include <optional>

class AppTitleBar;
class QWidget;
class SectionNavigator;

class NavigationHelper final {
public:
    NavigationHelper() = delete;

    // A screen's own title bar; it shows no trailing controls.
    static AppTitleBar* buildAppBar(const QString& title, AppBarLeadingAction action, QWidget* parent = nullptr);
    // The control for `action`, acting on the selected section's stack or else on the stack around the control;
    // nullptr for `none`.
    static QWidget* buildAppBarLeading(AppBarLeadingAction action);
    // Selects the Settings section and, after the frame, opens workshop selection there unless it is on top.
    // Does nothing without a "/settings" section, or once `context` is gone.
    static void navigateToScreen(QWidget* context, RouteTable::ArgsPtr args);
    // The same for any page of the Settings section.
    static void openSettingsPage(QWidget* context, const QString& route, RouteTable::ArgsPtr args);
    static std::optional<QString> currentTopRouteName(const SectionNavigator& navigator);

    // What the leading controls do; `context` is the control. Each asks the pages it would leave first.
    static QCoro::Task<> goBack(const QWidget* context);
    static QCoro::Task<> goHome(const QWidget* context);
    // The section switch: selects the section at `index` once every page of the shown section agrees to be left;
    // false when one stayed (nothing changes then). Choosing the shown section again is true and changes nothing.
    static QCoro::Task<bool> selectSection(int index);

    // The navigation stack of the selected section, or nullptr while none is built.
    static SectionNavigator* selectedSectionNavigator();

private:
    static QCoro::Task<> openInSettings(int settings, QWidget* context, QString route, RouteTable::ArgsPtr args);
};
