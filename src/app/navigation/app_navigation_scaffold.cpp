#include "navigation/app_navigation_scaffold.h"

#include "navigation/app_bottom_nav.h"
#include "navigation/app_side_nav.h"
#include "navigation/navigation_helper.h"
#include "state/screen_state.h"
#include "state/state_registry.h"
#include "ui/components/shell/app_title_bar.h"
#include "ui/components/shell/waiting_operations_indicator.h"
#include "ui/theme/app_theme.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

AppNavigationScaffold::AppNavigationScaffold(const QList<AppNavigationDestination>& destinations, const QString& title,
                                             QWidget* parent)
    : QWidget(parent), m_destinations(destinations), m_screenState(StateRegistry::instance().get<ScreenState>()),
      m_sideNav(new AppSideNav(destinations, title, this)), m_titleBar(new AppTitleBar), m_bodyHost(new QWidget),
      m_centring(new QHBoxLayout), m_waitingBar(new WaitingOperationsIndicator(WaitingIndicatorLook::bar, this)),
      m_bottomNav(new AppBottomNav(destinations)) {
    setObjectName(QStringLiteral("appNavigationScaffold"));
    m_titleBar->setObjectName(QStringLiteral("shellTitleBar"));
    m_bodyHost->setObjectName(QStringLiteral("shellBody"));
    m_waitingBar->setObjectName(QStringLiteral("waitingOperationsBar"));
    auto* bodyLayout = new QVBoxLayout(m_bodyHost);
    bodyLayout->setContentsMargins(0, 0, 0, 0);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("shellContent"));
    content->setAutoFillBackground(true);
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(AppTheme::background));
    content->setPalette(palette);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_titleBar);
    m_centring->setContentsMargins(0, 0, 0, 0);
    // Side spacers take what the body cannot: above 1536 the content stays centred.
    m_centring->addStretch(0);
    m_centring->addWidget(m_bodyHost, 1);
    m_centring->addStretch(0);
    column->addLayout(m_centring, 1);
    column->addWidget(m_waitingBar);
    column->addWidget(m_bottomNav);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_sideNav);
    row->addWidget(content, 1);

    connect(m_sideNav, &AppSideNav::destinationSelected, this, &AppNavigationScaffold::destinationSelected);
    connect(m_bottomNav, &AppBottomNav::destinationSelected, this, &AppNavigationScaffold::destinationSelected);
    m_screenStateConnection =
        connect(&m_screenState, &ScreenState::changed, this, &AppNavigationScaffold::followScreenState);
    applyBand();
}

AppNavigationScaffold::~AppNavigationScaffold() {
    // The screens going down with the body clear what they published; this frame is no longer there to show it.
    disconnect(m_screenStateConnection);
}

void AppNavigationScaffold::setSelectedIndex(int index) {
    m_sideNav->setSelectedIndex(index);
    m_bottomNav->setSelectedIndex(index);
}

void AppNavigationScaffold::setLabelBuilder(LabelBuilder labelBuilder) {
    m_labelBuilder = std::move(labelBuilder);
    refreshLabels();
}

void AppNavigationScaffold::refreshLabels() {
    QStringList labels;
    for (const AppNavigationDestination& destination : m_destinations)
        labels.append(m_labelBuilder ? m_labelBuilder(destination.route) : destination.route);
    m_sideNav->setLabels(labels);
    m_bottomNav->setLabels(labels);
}

void AppNavigationScaffold::setBody(QWidget* body) {
    if (m_body) {
        // Hidden first, so that its screens take down what they published; deleted later, since the press that
        // changed the section may have come from inside it.
        m_body->hide();
        m_bodyHost->layout()->removeWidget(m_body);
        m_body->setParent(nullptr);
        m_body->deleteLater();
    }
    m_body = body;
    if (body)
        m_bodyHost->layout()->addWidget(body);
}

void AppNavigationScaffold::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyBand();
}

void AppNavigationScaffold::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    applyBand();
}

void AppNavigationScaffold::applyBand() {
    const int width = window()->width();
    m_band = ShellLayout::bandFor(width);
    const bool wide = m_band != ShellBand::mobile;
    m_sideNav->setVisible(wide);
    m_bottomNav->setVisible(!wide);
    // Wide, the side navigation's account panel shows the waiting operations.
    m_waitingBar->setPlaceShown(!wide);
    if (wide)
        m_sideNav->setExpanded(m_band != ShellBand::tablet);
    m_bodyHost->setMaximumWidth(m_band == ShellBand::largeDesktop ? AppTheme::shellContentMaxWidth : QWIDGETSIZE_MAX);
    followScreenState();
}

void AppNavigationScaffold::followScreenState() {
    const std::optional<ScreenConfig>& config = m_screenState.config();
    const bool shown = config && m_band != ShellBand::mobile;
    m_titleBar->setVisible(shown);
    if (!config)
        return;
    m_titleBar->setTitle(config->title);
    if (m_leadingAction != config->leadingAction) {
        m_leadingAction = config->leadingAction;
        m_titleBar->setLeading(NavigationHelper::buildAppBarLeading(config->leadingAction));
    }
}
