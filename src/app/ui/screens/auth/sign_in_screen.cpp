/*
 * Lays out the sign-in card centred in a scroll area and checks that the e-mail and password are
 * filled. It passes them to AuthService::signInWithEmail. The labels start empty and are filled by
 * retranslate, which runs again whenever the LocaleState changes. Enter in the e-mail field moves
 * to the password, and Enter there checks both before signing in. The button shows loading while
 * any sign-in request is still running.
 */
#include "ui/screens/auth/sign_in_screen.h"

#include "l10n/app_localizations_resolver.h"
#include "services/auth/auth_service.h"
#include "state/locale_state.h"
#include "state/state_registry.h"
#include "ui/components/cards/app_card.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/controls/app_text_field.h"
#include "ui/screens/settings/locale_selector_button.h"
#include "ui/theme/app_theme.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace {

constexpr int kCardMaxWidth = 400;
constexpr int kCardStretch = 100;
constexpr int kLogoSize = 128;
constexpr int kOuterMargin = 24;
const QString kLogoAsset = QStringLiteral(":/static/tallyvane-logo-white.svg");

// The text is not trimmed, so only a truly empty text fails; "  " passes.
std::optional<QString> required(const QString& text, const QString& message) {
    return text.isEmpty() ? std::optional<QString>(message) : std::nullopt;
}

} // namespace

SignInScreen::SignInScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("signInScreen"));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget;
    // The card sits in the middle cell; rows 0 and 2 absorb spare height, so the card is centred
    // vertically.
    auto* centring = new QGridLayout(page);
    centring->setContentsMargins(kOuterMargin, kOuterMargin, kOuterMargin, kOuterMargin);
    auto* card = new AppCard(buildForm());
    // As wide as the window allows up to the maximum, and centred both ways.
    card->setMaximumWidth(kCardMaxWidth);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    centring->addWidget(card, 1, 1);
    centring->setRowStretch(0, 1);
    centring->setRowStretch(2, 1);
    centring->setColumnStretch(0, 1);
    // Column stretches of 1, 100 and 1 give the middle column nearly all the width until the card
    // reaches its 400 maximum; beyond that the two side columns share the remaining space.
    centring->setColumnStretch(1, kCardStretch);
    centring->setColumnStretch(2, 1);
    scroll->setWidget(page);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    // Labels are set here and on every locale change, so a language switch relabels the screen in
    // place.
    connect(&StateRegistry::instance().get<LocaleState>(), &LocaleState::changed, this, &SignInScreen::retranslate);
    retranslate();
    setFocusProxy(m_email->input());
}

void SignInScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Taken on every show, so returning to this screen puts the cursor back in the e-mail field.
    m_email->input()->setFocus();
}

QWidget* SignInScreen::buildForm() {
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setSpacing(AppTheme::spacing * 2);

    auto* logo = new QSvgWidget(kLogoAsset);
    logo->setFixedSize(kLogoSize, kLogoSize);
    logo->setObjectName(QStringLiteral("signInLogo"));
    column->addWidget(logo, 0, Qt::AlignHCenter);

    m_title = new QLabel;
    m_title->setFont(AppTheme::defaultTheme().font(AppTextStyle::headlineLarge));
    m_title->setAlignment(Qt::AlignCenter);
    column->addWidget(m_title);
    column->addWidget(new LocaleSelectorButton, 0, Qt::AlignHCenter);

    m_email = new AppTextField(QString());
    m_email->setObjectName(QStringLiteral("signInEmail"));
    m_email->setKeyboardKind(AppKeyboardKind::email);
    m_email->setCheck(
        [](const QString& text) { return required(text, AppLocalizationsResolver::current().signInEmailRequired()); });
    // Moves on without checking the e-mail; both checks run when Enter is pressed in the password
    // field.
    m_email->setOnSubmitted([this](const QString&) { m_password->input()->setFocus(); });
    column->addWidget(m_email);

    m_password = new AppTextField(QString());
    m_password->setObjectName(QStringLiteral("signInPassword"));
    m_password->setHideText(true);
    m_password->setCheck([](const QString& text) {
        return required(text, AppLocalizationsResolver::current().signInPasswordRequired());
    });
    m_password->setOnSubmitted([this](const QString&) { submitChecked(); });
    column->addWidget(m_password);

    m_button = new AppButton(QString(), AppButtonVariant::primary);
    m_button->setObjectName(QStringLiteral("signInButton"));
    m_button->setFullWidth(true);
    m_button->setOnPressed([this] { signIn(); });
    column->addWidget(m_button);
    return form;
}

void SignInScreen::retranslate() {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    m_title->setText(texts.appTitle());
    m_email->setLabel(texts.signInEmailLabel());
    m_password->setLabel(texts.signInPasswordLabel());
    m_button->setText(texts.signInButton());
    m_button->setAccessibleName(texts.signInButton());
}

void SignInScreen::submitChecked() {
    // Both validate calls run before the test, so each empty field shows its message at once.
    const bool emailPasses = m_email->validate();
    const bool passwordPasses = m_password->validate();
    if (emailPasses && passwordPasses) {
        signIn();
    }
}

QCoro::Task<> SignInScreen::signIn() {
    QPointer<SignInScreen> self(this);
    // Counts requests that overlap; with two presses the count goes 1, 2, then 1 when the first
    // request ends, and the loading state clears only when it is back at 0.
    ++m_signInsRunning;
    m_button->setLoading(true);
    co_await AuthService::instance().signInWithEmail(m_email->text(), m_password->text());
    // The screen can be replaced while the request runs, and then no member may be touched.
    if (!self) {
        co_return;
    }
    if (--m_signInsRunning == 0) {
        m_button->setLoading(false);
    }
}
