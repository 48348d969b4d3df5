/*
 * Builds the foot of the side navigation from shared state. The constructor lays out three things:
 * the waiting indicator, an expanded part (the workshop pill over a row of avatar, e-mail and
 * chevron), and a separate compact avatar. It then connects both state objects to refresh. refresh
 * copies the selected workshop name, the e-mail and the initials derived from it into the
 * children. setExpanded swaps which part shows and switches the waiting indicator's look, and
 * pressing the pill navigates to workshop selection.
 */
#include "ui/components/shell/account_context_panel.h"

#include "l10n/app_localizations_resolver.h"
#include "navigation/navigation_helper.h"
#include "state/account_config_state.h"
#include "state/auth_state.h"
#include "state/state_registry.h"
#include "ui/components/shell/account_context_avatar.h"
#include "ui/components/shell/waiting_operations_indicator.h"
#include "ui/components/shell/workshop_pill.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/lucide_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString kNone = QStringLiteral("--");
constexpr int kPadding = 12;
constexpr int kChevronSize = 16;

// A missing user and an empty e-mail both show as "--".
QString shownEmail(const AuthState& auth) {
    const QString email = auth.user() ? auth.user()->email : QString();
    return email.isEmpty() ? kNone : email;
}

} // namespace

AccountContextPanel::AccountContextPanel(QWidget* parent)
    : QWidget(parent), m_account(StateRegistry::instance().get<AccountConfigState>()),
      m_auth(StateRegistry::instance().get<AuthState>()),
      m_waiting(new WaitingOperationsIndicator(WaitingIndicatorLook::pill, this)), m_expandedPart(new QWidget(this)),
      m_pill(new WorkshopPill(m_expandedPart)), m_avatar(new AccountContextAvatar), m_email(new QLabel),
      m_compactAvatar(new AccountContextAvatar(this)) {
    setObjectName(QStringLiteral("accountContextPanel"));
    m_email->setObjectName(QStringLiteral("accountEmail"));
    m_email->setFont(AppTheme::defaultTheme().font(AppTextStyle::bodyMedium));
    QPalette palette = m_email->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(AppTheme::navigationSelected));
    m_email->setPalette(palette);
    // With an ignored horizontal size hint and a zero minimum, the label takes the width the panel
    // gives it instead of widening the panel to fit a long address.
    m_email->setMinimumWidth(0);
    m_email->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_compactAvatar->setObjectName(QStringLiteral("compactAccountContextAvatar"));

    // The chevron, avatar and e-mail label get no parent here; they are reparented to the expanded
    // part once the row joins its layout.
    auto* chevron = new QLabel;
    chevron->setPixmap(LucideIcons::pixmap(LucideGlyph::chevronDown, QColor::fromRgba(AppTheme::navigationUnselected),
                                           kChevronSize, devicePixelRatioF()));
    auto* row = new QHBoxLayout;
    row->setSpacing(AppTheme::spacing);
    row->addWidget(m_avatar);
    row->addWidget(m_email, 1);
    row->addWidget(chevron);
    auto* expanded = new QVBoxLayout(m_expandedPart);
    expanded->setContentsMargins(0, 0, 0, 0);
    expanded->setSpacing(kPadding);
    expanded->addWidget(m_pill);
    expanded->addLayout(row);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    layout->setSpacing(kPadding);
    layout->addWidget(m_waiting);
    layout->addWidget(m_expandedPart);
    layout->addWidget(m_compactAvatar, 0, Qt::AlignHCenter);

    connect(m_pill, &QAbstractButton::clicked, this, &AccountContextPanel::openWorkshopSelection);
    connect(&m_account, &AccountConfigState::changed, this, &AccountContextPanel::refresh);
    connect(&m_auth, &AuthState::changed, this, &AccountContextPanel::refresh);
    // m_expanded is first set to the opposite value because setExpanded returns early when nothing
    // changes; this forces the expanded state to be applied once.
    m_expanded = false;
    setExpanded(true);
    refresh();
}

void AccountContextPanel::setExpanded(bool expanded) {
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    m_waiting->setLook(expanded ? WaitingIndicatorLook::pill : WaitingIndicatorLook::compact);
    // In compact mode the indicator is centred horizontally; in expanded mode the alignment is
    // cleared so it spans the row.
    static_cast<QVBoxLayout*>(layout())->setAlignment(m_waiting, expanded ? Qt::Alignment() : Qt::AlignHCenter);
    m_expandedPart->setVisible(expanded);
    m_compactAvatar->setVisible(!expanded);
}

QString AccountContextPanel::resolveInitials(const QString& email) {
    const QString local = email.section(QLatin1Char('@'), 0, 0).trimmed();
    if (local.isEmpty() || local == kNone)
        return kNone;
    return local.left(2).toUpper();
}

void AccountContextPanel::refresh() {
    m_pill->setWorkshopName(m_account.selectedWorkshopName());
    const QString email = shownEmail(m_auth);
    m_email->setText(email);
    m_email->setToolTip(email);
    const QString initials = resolveInitials(email);
    m_avatar->setInitials(initials);
    // Both avatars get the same initials; only the compact one, which stands without the e-mail
    // label, gets the address as a tooltip.
    m_compactAvatar->setInitials(initials);
    m_compactAvatar->setToolTip(email);
}

void AccountContextPanel::openWorkshopSelection() {
    NavigationHelper::navigateToScreen(
        this, std::make_shared<const BaseArgs>(AppLocalizationsResolver::current().workshopSelectTitle()));
}
