/*
 * Builds title-bar leading buttons and runs the section-level navigation they trigger. Back and
 * home prefer the selected section's stack and fall back to the stack enclosing the button. Every
 * move first awaits the LeaveGuard answers of the pages it would drop. selectSection asks the
 * shown section before telling NavigationState, and openInSettings chains a section switch with a
 * push deferred to a zero-delay timer. Lookups go through StateRegistry and return quietly when
 * NavigationState is not registered.
 */
#include "navigation/navigation_helper.h"

#include "l10n/app_localizations_resolver.h"
#include "navigation/app_routes.h"
#include "navigation/section_navigator.h"
#include "state/locale_state.h"
#include "state/navigation_state.h"
#include "state/state_registry.h"
#include "ui/components/shell/app_title_bar.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/lucide_icons.h"

#include <QPointer>
#include <QTimer>
#include <QToolButton>

namespace {

// Side of the square button; the radius below is half of it (20), so the hover background is a
// circle.
constexpr int kLeadingSize = 40;
constexpr int kLeadingIconSize = 22;

// The control's name follows the language: `name` is the text set's getter.
QToolButton* leadingButton(char32_t glyph, QString (AppLocalizations::*name)() const, const char* objectName) {
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(objectName));
    button->setAutoRaise(true);
    button->setFixedSize(kLeadingSize, kLeadingSize);
    button->setIcon(LucideIcons::icon(glyph, QColor::fromRgba(AppTheme::text), kLeadingIconSize));
    button->setIconSize(QSize(kLeadingIconSize, kLeadingIconSize));
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::TabFocus);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: %1px; background: transparent; }"
                                         "QToolButton:hover { background: %2; }"
                                         "QToolButton:focus { border: 2px solid %3; }")
                              .arg(QString::number(kLeadingSize / 2),
                                   AppTheme::css(AppTheme::withAlpha(AppTheme::text, 0.06)),
                                   AppTheme::css(AppTheme::primary)));
    // Keeps the member pointer so the name is re-read in the current language on each call instead
    // of being fixed at creation.
    const auto applyName = [button, name] {
        const QString text = (AppLocalizationsResolver::current().*name)();
        button->setAccessibleName(text);
        button->setToolTip(text);
    };
    applyName();
    // The button is the connection's context, so the connection ends when the button is destroyed.
    QObject::connect(&StateRegistry::instance().get<LocaleState>(), &LocaleState::changed, button, applyName);
    return button;
}

} // namespace

AppTitleBar* NavigationHelper::buildAppBar(const QString& title, AppBarLeadingAction action, QWidget* parent) {
    auto* bar = new AppTitleBar(title, parent);
    bar->setLeading(buildAppBarLeading(action));
    return bar;
}

QWidget* NavigationHelper::buildAppBarLeading(AppBarLeadingAction action) {
    QToolButton* button = nullptr;
    switch (action) {
    case AppBarLeadingAction::back:
        button = leadingButton(LucideGlyph::arrowLeft, &AppLocalizations::navBack, "appBarBack");
        // The returned task is dropped; the button itself is passed so goBack can find the stack
        // around it.
        QObject::connect(button, &QToolButton::clicked, button, [button] { goBack(button); });
        break;
    case AppBarLeadingAction::home:
        button = leadingButton(LucideGlyph::x, &AppLocalizations::navHome, "appBarHome");
        QObject::connect(button, &QToolButton::clicked, button, [button] { goHome(button); });
        break;
    case AppBarLeadingAction::none:
        break;
    }
    return button;
}

QCoro::Task<> NavigationHelper::goBack(const QWidget* context) {
    SectionNavigator* selected = selectedSectionNavigator();
    // A selected section deeper than its root takes the pop; at depth 1 the pop goes to the stack
    // around the control, which may be that same stack and then does nothing.
    SectionNavigator* navigator = selected && selected->depth() > 1 ? selected : SectionNavigator::of(context);
    if (navigator)
        co_await navigator->requestPop();
}

QCoro::Task<> NavigationHelper::goHome(const QWidget* context) {
    // With a section selected, home pops that section to its existing root, whatever stack holds
    // the control.
    if (SectionNavigator* selected = selectedSectionNavigator()) {
        co_await selected->requestPopToFirst();
        co_return;
    }
    SectionNavigator* enclosing = SectionNavigator::of(context);
    if (!enclosing)
        co_return;
    // The enclosing stack may be destroyed while a page's dialog waits; the QPointer is null then
    // and the push is skipped. The push replaces the whole stack with a freshly built root page.
    const QPointer<SectionNavigator> navigator(enclosing);
    if (co_await enclosing->mayLeavePagesFrom(0) && navigator)
        navigator->pushAndRemoveAll(SectionNavigator::initialRoute);
}

QCoro::Task<bool> NavigationHelper::selectSection(int index) {
    if (!StateRegistry::instance().contains<NavigationState>())
        co_return false;
    // Reselecting the shown section skips every leave check.
    if (index == StateRegistry::instance().get<NavigationState>().selectedIndex())
        co_return true;
    if (SectionNavigator* shown = selectedSectionNavigator()) {
        // keep = 0 asks every page including the root, since a section switch leaves them all.
        if (!co_await shown->mayLeavePagesFrom(0))
            co_return false;
    }
    // The registry may have been reset while a page asked.
    if (!StateRegistry::instance().contains<NavigationState>())
        co_return false;
    StateRegistry::instance().get<NavigationState>().selectDestination(index);
    co_return true;
}

void NavigationHelper::navigateToScreen(QWidget* context, RouteTable::ArgsPtr args) {
    openSettingsPage(context, AppRoutes::settingsWorkshopSelect, std::move(args));
}

void NavigationHelper::openSettingsPage(QWidget* context, const QString& route, RouteTable::ArgsPtr args) {
    NavigationState& navigation = StateRegistry::instance().get<NavigationState>();
    // A negative index is taken as no Settings section, and nothing is opened.
    const int settings = navigation.indexOfRoute(AppRoutes::settings);
    if (settings < 0)
        return;
    // The task is not kept, so this returns before the section switch finishes.
    openInSettings(settings, context, route, std::move(args));
}

QCoro::Task<> NavigationHelper::openInSettings(int settings, QWidget* context, QString route,
                                               RouteTable::ArgsPtr args) {
    // Held across the await: if `context` is deleted while a page asks, nothing is pushed.
    const QPointer<QWidget> guard(context);
    if (!co_await selectSection(settings) || !guard)
        co_return;
    // The shell builds the Settings stack when told of the selection; it is there once the frame is done.
    QTimer::singleShot(0, guard, [route = std::move(route), args = std::move(args)] {
        SectionNavigator* navigator = selectedSectionNavigator();
        // Comparing the top route name keeps a second copy of the same page off a Settings stack
        // that already shows it.
        if (navigator && currentTopRouteName(*navigator) != route)
            navigator->push(route, args);
    });
}

std::optional<QString> NavigationHelper::currentTopRouteName(const SectionNavigator& navigator) {
    return navigator.topRouteName();
}

// Null when NavigationState is not registered, or when the selected destination's key holds no
// navigator or one that is not a SectionNavigator.
SectionNavigator* NavigationHelper::selectedSectionNavigator() {
    StateRegistry& registry = StateRegistry::instance();
    if (!registry.contains<NavigationState>())
        return nullptr;
    const NavigationState& navigation = registry.get<NavigationState>();
    return qobject_cast<SectionNavigator*>(navigation.navigatorKey(navigation.selectedIndex()).navigator());
}
