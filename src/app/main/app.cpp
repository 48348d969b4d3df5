#include "main/app.h"

#include "l10n/app_localizations_resolver.h"
#include "main/app_shell.h"
#include "platform/platform_services.h"
#include "state/auth_state.h"
#include "state/journal_account.h"
#include "state/locale_state.h"
#include "state/state_registry.h"
#include "ui/components/feedback/circular_progress_indicator.h"
#include "ui/components/feedback/message_bar.h"
#include "ui/screens/auth/sign_in_screen.h"
#include "ui/theme/app_theme.h"
#include "utils/helpers/app_notifier.h"

#include <QVBoxLayout>

namespace {

constexpr int kLoaderDiameter = 40;
constexpr int kLoaderStroke = 4;

QWidget* buildLoadingPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("loadingPage"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new CircularProgressIndicator(kLoaderDiameter, kLoaderStroke, QColor(AppTheme::primary)), 0,
                      Qt::AlignCenter);
    return page;
}

} // namespace

App::App(QWidget* parent)
    : QWidget(parent), m_localeState(StateRegistry::instance().get<LocaleState>()), m_layout(new QVBoxLayout(this)),
      m_messageBar(nullptr) {
    setObjectName(QStringLiteral("app"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    connect(&m_localeState, &LocaleState::changed, this, &App::followLocale);
    followLocale();

    m_authState = &StateRegistry::instance().get<AuthState>();
    connect(m_authState, &AuthState::changed, this, &App::followAuth);
    // The signed-in account's journal sends what waits in it from the start, whatever screen is shown.
    StateRegistry::instance().get<JournalAccount>();
    m_messageBar = new MessageBar(this);
    followAuth();
}

void App::followLocale() {
    const AppLocale locale = m_localeState.locale().value_or(AppLocale::esES());
    AppLocalizationsResolver::setCurrentLocale(locale);
    m_translations.use(locale);
    if (QWidget* top = window(); top && top != this) {
        top->setWindowTitle(AppLocalizationsResolver::current().appTitle());
    }
}

void App::followAuth() {
    if (m_authState->isLoading()) {
        show(Page::loading);
        return;
    }
    AppNotifier::setMessageAnchor(m_messageBar);
    if (!m_keyringNoticeInstalled) {
        m_keyringNoticeInstalled = true;
        PlatformServices::setUnavailableNotice(
            [] { AppNotifier::showInfo(AppLocalizationsResolver::current().keyringUnavailable()); });
    }
    show(m_authState->user() ? Page::shell : Page::signIn);
}

void App::show(Page page) {
    if (m_current && page == m_page) {
        return;
    }
    m_page = page;
    if (m_current) {
        m_current->hide();
        m_current->deleteLater();
        m_layout->removeWidget(m_current);
    }
    m_current = build(page);
    m_layout->addWidget(m_current);
    m_messageBar->raise();
}

QWidget* App::build(Page page) {
    switch (page) {
    case Page::loading:
        return buildLoadingPage();
    case Page::signIn:
        return new SignInScreen;
    case Page::shell:
        return new AppShell;
    }
    return nullptr;
}
