#include "ui/screens/generic/fetch_screen.h"

#include "l10n/app_localizations_resolver.h"
#include "navigation/navigation_helper.h"
#include "navigation/route_observer.h"
#include "navigation/section_navigator.h"
#include "navigation/shell_layout.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/shell/app_title_bar.h"
#include "ui/screens/generic/loading_state_view.h"
#include "ui/screens/generic/shell_title_publisher.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/lucide_icons.h"

#include <QEvent>
#include <QHideEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kErrorIconSize = 64;
constexpr int kErrorMaxTextWidth = 480;

} // namespace

FetchScreen::FetchScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent)
    : QWidget(parent), RemoteState(this), m_args(args ? std::move(args) : std::make_shared<const BaseArgs>()),
      m_layout(new QVBoxLayout(this)),
      m_title(std::make_unique<ShellTitlePublisher>(*this, [this] { return buildScreenConfig(); })) {
    setAccessibleName(m_args->title);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

FetchScreen::~FetchScreen() {
    RouteObserver::app().unsubscribe(this);
}

QCoro::Task<> FetchScreen::loadData() {
    return fetchData([this] { return fetchCallback(); });
}

void FetchScreen::retry() {
    loadData();
}

ScreenConfig FetchScreen::buildScreenConfig() const {
    return {m_args->title, AppBarLeadingAction::back};
}

void FetchScreen::refreshScreenContent() {
    replaceBody(buildScreenContent(), Body::content);
}

QWidget* FetchScreen::buildErrorState() {
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("fetchErrorView"));
    auto* layout = new QVBoxLayout(view);
    layout->setSpacing(AppTheme::spacing * 2);
    layout->addStretch(1);

    auto* icon = new QLabel;
    icon->setPixmap(LucideIcons::pixmap(LucideGlyph::alertCircle, QColor::fromRgba(AppTheme::error), kErrorIconSize,
                                        devicePixelRatioF()));
    layout->addWidget(icon, 0, Qt::AlignHCenter);

    auto* text = new QLabel(error().value_or(QString()));
    text->setObjectName(QStringLiteral("fetchErrorText"));
    text->setFont(AppTheme::defaultTheme().font(AppTextStyle::bodyMedium));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setMaximumWidth(kErrorMaxTextWidth);
    layout->addWidget(text, 0, Qt::AlignHCenter);

    auto* retryButton = new AppButton(AppLocalizationsResolver::current().retryButton());
    retryButton->setObjectName(QStringLiteral("retryButton"));
    retryButton->setIconGlyph(LucideGlyph::refreshCw);
    retryButton->setAccessibleName(retryButton->text());
    retryButton->setOnPressed([this] { retry(); });
    layout->addWidget(retryButton, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return view;
}

QWidget* FetchScreen::buildLoader(const std::optional<QString>& description,
                                  const std::optional<QString>& title) const {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    return new LoadingStateView(title.value_or(texts.loadingTitle()), description.value_or(texts.loadingDescription()));
}

void FetchScreen::setScreenState(const std::function<void()>& change) {
    change();
    updateBody();
    updateOwnTitleBar();
    m_title->schedule();
}

bool FetchScreen::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange)
        followRoute();
    return QWidget::event(event);
}

void FetchScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_title->setHidden(false);
    followRoute();
    if (m_started)
        return;
    // The first load starts before the first frame, so the loader is the first thing shown.
    m_started = true;
    m_usesShellChrome = ShellLayout::usesShellChrome(this);
    loadData();
    updateBody();
    updateOwnTitleBar();
}

void FetchScreen::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    // Covered, or its whole stack put away: what it published is no longer on screen.
    m_title->setHidden(true);
}

void FetchScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool usesShellChrome = ShellLayout::usesShellChrome(this);
    if (!m_started || usesShellChrome == m_usesShellChrome)
        return;
    // Across 640 the title moves between the shell's bar and the screen's own.
    m_usesShellChrome = usesShellChrome;
    updateOwnTitleBar();
    m_title->schedule();
}

void FetchScreen::didPop() {
    m_title->setPopped();
}

void FetchScreen::didPushNext() {
    m_title->clear();
}

void FetchScreen::didPopNext() {
    m_title->schedule();
}

FetchScreen::Body FetchScreen::wantedBody() const {
    if (keepsContent() && m_contentShown)
        return Body::content;
    if (isLoading())
        return Body::loader;
    return error() ? Body::error : Body::content;
}

void FetchScreen::updateBody() {
    if (!m_started)
        return;
    const Body wanted = wantedBody();
    if (wanted == m_bodyKind) {
        if (wanted == Body::content)
            refreshScreenContent();
        else if (wanted == Body::error)
            replaceBody(buildErrorState(), Body::error);
        return;
    }
    switch (wanted) {
    case Body::loader:
        replaceBody(buildLoader(loadingDescription(), loadingTitle()), Body::loader);
        break;
    case Body::content:
        replaceBody(buildScreenContent(), Body::content);
        break;
    case Body::error:
        replaceBody(buildErrorState(), Body::error);
        break;
    case Body::none:
        break;
    }
}

void FetchScreen::replaceBody(QWidget* body, Body kind) {
    if (m_body) {
        // Deleted later: the press that changed the state may still be running inside the old body.
        m_layout->removeWidget(m_body);
        m_body->hide();
        m_body->setParent(nullptr);
        m_body->deleteLater();
    }
    m_body = body;
    m_bodyKind = kind;
    m_contentShown = m_contentShown || kind == Body::content;
    m_layout->addWidget(m_body, 1);
}

void FetchScreen::updateOwnTitleBar() {
    if (!m_started)
        return;
    const ScreenConfig config = buildScreenConfig();
    if (!m_ownBar) {
        m_ownBar = NavigationHelper::buildAppBar(config.title, config.leadingAction, this);
        m_ownBar->setObjectName(QStringLiteral("screenTitleBar"));
        m_layout->insertWidget(0, m_ownBar);
    }
    m_ownBar->setTitle(config.title);
    m_ownBar->setVisible(!m_usesShellChrome);
}

void FetchScreen::followRoute() {
    QWidget* page = SectionNavigator::enclosingPage(this);
    if (page == m_route)
        return;
    RouteObserver::app().unsubscribe(this);
    m_route = page;
    if (!page)
        return;
    RouteObserver::app().subscribe(this, page);
    m_title->schedule();
}
