/*
 * Builds the first screen of the Settings section as a scrolling column of three titled groups of
 * entry rows, then wires each row's click to a handler. Most rows push a route on the enclosing
 * SectionNavigator with a localized title. The two sign-out rows run coroutines that ask through
 * ConfirmationDialog before calling AuthService. No text is set while the widgets are built:
 * retranslate fills every label once at the end of the constructor and again on each LocaleState
 * change, so every row must be created before that first call.
 */
#include "ui/screens/settings/settings_screen.h"

#include "l10n/app_localizations_resolver.h"
#include "navigation/app_routes.h"
#include "navigation/section_navigator.h"
#include "services/auth/auth_service.h"
#include "services/journal/operation_journal.h"
#include "state/account_config_state.h"
#include "state/locale_state.h"
#include "state/state_registry.h"
#include "ui/components/dialogs/confirmation_dialog.h"
#include "ui/screens/settings/settings_entry_row.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/lucide_icons.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr int kMargin = 16;
// The first group title gets half of this gap below the heading (12 pixels), and each later group
// gets the full 24 pixels above its title.
constexpr int kGroupGap = 24;
} // namespace

SettingsScreen::SettingsScreen(QWidget* parent) : QWidget(parent), m_heading(new QLabel) {
    setObjectName(QStringLiteral("settingsScreen"));
    // The page holds the whole column and becomes the scroll area's widget, so the list scrolls
    // when it is taller than the screen; the outer layout holds only the scroll area.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("settingsPage"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    column->setSpacing(AppTheme::spacing);
    m_heading->setObjectName(QStringLiteral("settingsHeading"));
    m_heading->setFont(AppTheme::defaultTheme().font(AppTextStyle::headlineMedium));
    column->addWidget(m_heading);

    column->addSpacing(kGroupGap / 2);
    m_languageGroup = addGroupTitle(column);
    m_language = addEntry(column, LucideGlyph::languages, "settingsLanguage");
    column->addSpacing(kGroupGap);
    m_workshopGroup = addGroupTitle(column);
    m_selectWorkshop = addEntry(column, LucideGlyph::store, "settingsSelectWorkshop");
    m_createWorkshop = addEntry(column, LucideGlyph::circlePlus, "settingsCreateWorkshop");
    m_seller = addEntry(column, LucideGlyph::landmark, "settingsSeller");
    column->addSpacing(kGroupGap);
    m_accountGroup = addGroupTitle(column);
    m_operations = addEntry(column, LucideGlyph::refreshCw, "settingsOperations");
    m_signOutOthers = addEntry(column, LucideGlyph::monitorSmartphone, "settingsSignOutOthers");
    m_signOut = addEntry(column, LucideGlyph::logOut, "settingsSignOut");
    // The stretch takes the leftover height, so the rows stay packed at the top instead of
    // spreading over a tall window.
    column->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // A resizable widget makes the page follow the viewport's width, so rows span the full width
    // and only vertical scrolling occurs.
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    // Language passes an empty QString as the title, while the workshop and operations rows pass
    // the localized title of the screen they open.
    connect(m_language, &QAbstractButton::clicked, this, [this] { open(AppRoutes::settingsLocale, QString()); });
    connect(m_selectWorkshop, &QAbstractButton::clicked, this, [this] {
        open(AppRoutes::settingsWorkshopSelect, AppLocalizationsResolver::current().workshopSelectTitle());
    });
    connect(m_createWorkshop, &QAbstractButton::clicked, this, [this] {
        open(AppRoutes::settingsWorkshopCreate, AppLocalizationsResolver::current().workshopCreateTitle());
    });
    // The seller row needs FormArgs<Workshop> rather than BaseArgs, so it goes through openSeller
    // instead of open.
    connect(m_seller, &QAbstractButton::clicked, this, &SettingsScreen::openSeller);
    connect(m_operations, &QAbstractButton::clicked, this,
            [this] { open(AppRoutes::settingsOperations, AppLocalizationsResolver::current().journalListTitle()); });
    // The lambdas adapt the clicked signal to coroutines that take no arguments.
    connect(m_signOutOthers, &QAbstractButton::clicked, this, [this] { signOutOthers(); });
    connect(m_signOut, &QAbstractButton::clicked, this, [this] { signOut(); });
    // The connection is made before the first retranslate, so every later locale change relabels
    // the screen.
    connect(&StateRegistry::instance().get<LocaleState>(), &LocaleState::changed, this, &SettingsScreen::retranslate);
    retranslate();
}

// The QPointer taken before any await tells afterwards whether the screen still exists; if it was
// destroyed while the dialog was open, or the user declined, nothing is cleared and no one is
// signed out.
QCoro::Task<> SettingsScreen::signOut() {
    const QPointer<SettingsScreen> self(this);
    QCoro::Task<bool> asking = maySignOut();
    const bool agreed = co_await std::move(asking);
    if (!self || !agreed)
        co_return;
    try {
        co_await StateRegistry::instance().get<AccountConfigState>().clearAccountConfig();
    } catch (const std::exception&) {
        // The stored workshop could not be forgotten; signing out must still happen.
    }
    // Reached whether clearing succeeded or threw a std::exception; an exception of another type
    // leaves the coroutine before this call.
    co_await AuthService::instance().signOut();
}

// Only pending journal entries count; refused and stored ones never prompt. With none, it resolves
// to true without a dialog. Otherwise the count goes into the message, e.g. three pending entries
// give journalSignOutMessage(3), and only a yes answer yields true, so a dismissed dialog keeps
// the user signed in.
QCoro::Task<bool> SettingsScreen::maySignOut() {
    const QList<JournalEntry>& entries = StateRegistry::instance().get<OperationJournal>().entries();
    const auto unsent = std::count_if(entries.cbegin(), entries.cend(),
                                      [](const JournalEntry& entry) { return entry.state == JournalState::pending; });
    if (unsent == 0)
        co_return true;
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    const ConfirmationRequest request{texts.journalSignOutTitle(), texts.journalSignOutMessage(unsent), texts.signOut(),
                                      QString(), false};
    // Asked in its own statement: GCC 12 destroys temporaries built inside a co_await expression twice.
    QCoro::Task<ConfirmationAnswer> asking = ConfirmationDialog::ask(this, request);
    const ConfirmationAnswer answer = co_await std::move(asking);
    co_return answer == ConfirmationAnswer::yes;
}

// Unlike signOut, this always asks, does not look at the journal and does not clear the account
// config. Only a yes answer, given while the screen still exists, reaches AuthService.
QCoro::Task<> SettingsScreen::signOutOthers() {
    const QPointer<SettingsScreen> self(this);
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    const ConfirmationRequest request{texts.signOutOthersTitle(), texts.signOutOthersMessage(),
                                      texts.signOutOthersConfirm(), QString(), false};
    // Asked in its own statement: GCC 12 destroys temporaries built inside a co_await expression twice.
    QCoro::Task<ConfirmationAnswer> asking = ConfirmationDialog::ask(this, request);
    const ConfirmationAnswer answer = co_await std::move(asking);
    if (!self || answer != ConfirmationAnswer::yes)
        co_return;
    co_await AuthService::instance().signOutOtherDevices();
}

// The label is added empty and returned so the constructor can keep it for retranslate.
QLabel* SettingsScreen::addGroupTitle(QLayout* layout) {
    auto* title = new QLabel;
    title->setFont(AppTheme::defaultTheme().font(AppTextStyle::titleMedium));
    layout->addWidget(title);
    return title;
}

// objectName is a Latin-1 C string that becomes the row's object name; the row's label is set
// later by retranslate.
SettingsEntryRow* SettingsScreen::addEntry(QLayout* layout, char32_t icon, const char* objectName) {
    auto* entry = new SettingsEntryRow(icon);
    entry->setObjectName(QString::fromLatin1(objectName));
    layout->addWidget(entry);
    return entry;
}

// When no SectionNavigator is found for this widget, nothing is pushed and the click has no
// effect.
void SettingsScreen::open(const QString& route, const QString& title) {
    if (SectionNavigator* navigator = SectionNavigator::of(this))
        navigator->push(route, std::make_shared<const BaseArgs>(title));
}

// The same rule applies as in open when no navigator is found, but the args are FormArgs<Workshop>
// built from the seller title alone.
void SettingsScreen::openSeller() {
    // The selected workshop's: the form loads it.
    if (SectionNavigator* navigator = SectionNavigator::of(this))
        navigator->push(AppRoutes::settingsWorkshopSeller,
                        std::make_shared<const FormArgs<Workshop>>(AppLocalizationsResolver::current().sellerTitle()));
}

// Rewrites every heading, group title and row label from the current localizations. It
// dereferences each member assigned in the constructor, so it must not run before they all exist.
void SettingsScreen::retranslate() {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    m_heading->setText(texts.navSettings());
    m_languageGroup->setText(texts.settingsLanguageGroup());
    m_language->setLabel(texts.localeSelectTitle());
    m_workshopGroup->setText(texts.settingsWorkshopGroup());
    m_selectWorkshop->setLabel(texts.workshopSelectTitle());
    m_createWorkshop->setLabel(texts.workshopCreateTitle());
    m_seller->setLabel(texts.sellerTitle());
    m_accountGroup->setText(texts.settingsAccountGroup());
    m_operations->setLabel(texts.journalListTitle());
    m_signOutOthers->setLabel(texts.signOutOthers());
    m_signOut->setLabel(texts.signOut());
}
