#include "navigation/navigation_helper.h"

#include "l10n/app_localizations_resolver.h"
#include "navigation/app_routes.h"
#include "navigation/section_navigator.h"
#include "state/navigation_state.h"
#include "state/state_registry.h"
#include "ui/components/shell/app_title_bar.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/lucide_icons.h"

#include <QPointer>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr int kLeadingSize = 40;
constexpr int kLeadingIconSize = 22;

QToolButton* leadingButton(char32_t glyph, const QString& name, const char* objectName) {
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
                                   AppTheme::css(QColor::fromRgba(AppTheme::primary))));
    button->setAccessibleName(name);
    button->setToolTip(name);
    return button;
}

} // namespace

AppTitleBar* NavigationHelper::buildAppBar(const QString& title, AppBarLeadingAction action, QWidget* parent) {
    auto* bar = new AppTitleBar(title, parent);
    bar->setLeading(buildAppBarLeading(action));
    return bar;
}

QWidget* NavigationHelper::buildAppBarLeading(AppBarLeadingAction action) {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    QToolButton* button = nullptr;
    switch (action) {
    case AppBarLeadingAction::back:
        button = leadingButton(LucideGlyph::arrowLeft, texts.navBack(), "appBarBack");
        QObject::connect(button, &QToolButton::clicked, button, [button] { goBack(button); });
        break;
    case AppBarLeadingAction::home:
        button = leadingButton(LucideGlyph::x, texts.navHome(), "appBarHome");
        QObject::connect(button, &QToolButton::clicked, button, [button] { goHome(button); });
        break;
    case AppBarLeadingAction::none:
        break;
    }
    return button;
}

void NavigationHelper::goBack(const QWidget* context) {
    if (SectionNavigator* selected = selectedSectionNavigator(); selected && selected->maybePop())
        return;
    if (SectionNavigator* enclosing = SectionNavigator::of(context))
        enclosing->maybePop();
}

void NavigationHelper::goHome(const QWidget* context) {
    if (SectionNavigator* selected = selectedSectionNavigator()) {
        selected->popToFirst();
        return;
    }
    if (SectionNavigator* enclosing = SectionNavigator::of(context))
        enclosing->pushAndRemoveAll(SectionNavigator::initialRoute);
}

void NavigationHelper::navigateToScreen(QWidget* context, RouteTable::ArgsPtr args) {
    NavigationState& navigation = StateRegistry::instance().get<NavigationState>();
    const int settings = navigation.indexOfRoute(AppRoutes::settings);
    if (settings < 0)
        return;
    navigation.selectDestination(settings);
    // The shell builds the Settings stack when told of the selection; it is there once the frame is done.
    QTimer::singleShot(0, context, [args = std::move(args)] {
        SectionNavigator* navigator = selectedSectionNavigator();
        if (navigator && currentTopRouteName(*navigator) != AppRoutes::settingsWorkshopSelect)
            navigator->push(AppRoutes::settingsWorkshopSelect, args);
    });
}

std::optional<QString> NavigationHelper::currentTopRouteName(const SectionNavigator& navigator) {
    return navigator.topRouteName();
}

SectionNavigator* NavigationHelper::selectedSectionNavigator() {
    StateRegistry& registry = StateRegistry::instance();
    if (!registry.contains<NavigationState>())
        return nullptr;
    const NavigationState& navigation = registry.get<NavigationState>();
    return qobject_cast<SectionNavigator*>(navigation.navigatorKey(navigation.selectedIndex()).navigator());
}
