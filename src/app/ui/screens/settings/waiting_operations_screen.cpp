/*
 * Shows every journal entry that is not stored as a card with its summary, creation time, status
 * and one action: discard for a refused entry, retry now for any other. The list is rebuilt whole
 * from OperationJournal on each journal or locale change. It goes through scheduleRefresh, which
 * defers the rebuild to the event loop and merges repeated signals. Each action button carries its
 * entry id in a dynamic property, which refresh reads to return keyboard focus to the same control
 * of the same entry after rebuilding.
 */
#include "ui/screens/settings/waiting_operations_screen.h"

#include "l10n/app_localizations_resolver.h"
#include "navigation/navigation_helper.h"
#include "services/journal/operation_journal.h"
#include "state/locale_state.h"
#include "state/state_registry.h"
#include "ui/components/cards/app_card.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/dialogs/confirmation_dialog.h"
#include "ui/components/shell/app_title_bar.h"
#include "ui/screens/settings/waiting_operation_texts.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/lucide_icons.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 16;
// Name of the dynamic property that holds the entry id on each row button; refresh treats only
// focused widgets that carry it as being in the rows.
const char* const kEntryProperty = "journalEntry";

OperationJournal& journal() {
    return StateRegistry::instance().get<OperationJournal>();
}

// Makes a word-wrapped label coloured through its palette's WindowText, with the theme's text
// colour unless another is given.
QLabel* textLabel(const QString& text, AppTextStyle style, const char* objectName, QRgb colour = AppTheme::text) {
    auto* label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setFont(AppTheme::defaultTheme().font(style));
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(colour));
    label->setPalette(palette);
    return label;
}

AppButton* rowButton(const QString& label, char32_t glyph, const char* objectName, const JournalEntry& entry) {
    auto* button = new AppButton(label, AppButtonVariant::outline);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setIconGlyph(glyph);
    button->setAccessibleName(label);
    // The summary as description lets a screen reader tell apart the identically labelled buttons
    // of different rows.
    button->setAccessibleDescription(entry.intent.summary);
    button->setProperty(kEntryProperty, entry.id);
    return button;
}

} // namespace

WaitingOperationsScreen::WaitingOperationsScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent)
    : QWidget(parent), m_intro(textLabel(QString(), AppTextStyle::bodyLarge, "waitingOperationsIntro")),
      m_empty(textLabel(QString(), AppTextStyle::bodyLarge, "waitingOperationsEmpty", AppTheme::secondaryText)),
      m_rows(new QVBoxLayout) {
    setObjectName(QStringLiteral("waitingOperationsScreen"));
    // Null args give the title bar an empty title.
    AppTitleBar* bar = NavigationHelper::buildAppBar(args ? args->title : QString(), AppBarLeadingAction::back);
    bar->setObjectName(QStringLiteral("screenTitleBar"));

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("waitingOperationsPage"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    column->setSpacing(AppTheme::spacing * 2);
    column->addWidget(m_intro);
    column->addWidget(m_empty);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(AppTheme::spacing);
    // m_rows is nested in the column, which then holds it; refresh empties and refills only this
    // inner layout.
    column->addLayout(m_rows);
    column->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("waitingOperationsList"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Without a horizontal scroll bar, long summaries and status texts wrap inside the labels
    // instead of widening the page.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(page);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(scroll, 1);

    connect(&journal(), &OperationJournal::changed, this, &WaitingOperationsScreen::scheduleRefresh);
    connect(&StateRegistry::instance().get<LocaleState>(), &LocaleState::changed, this,
            &WaitingOperationsScreen::scheduleRefresh);
    // The first fill is direct, not deferred, so the screen has its rows before it is first shown.
    refresh();
}

void WaitingOperationsScreen::scheduleRefresh() {
    // After the frame: the change may come from a press of one of the rows' own buttons.
    if (m_refreshScheduled)
        return;
    // The flag merges every signal arriving in the same event-loop turn into one refresh. It is
    // cleared before refresh runs, so a change made during refresh schedules another.
    m_refreshScheduled = true;
    // With this as the timer's context, the lambda does not run if the screen is destroyed first.
    QTimer::singleShot(0, this, [this] {
        m_refreshScheduled = false;
        refresh();
    });
}

void WaitingOperationsScreen::refresh() {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    m_intro->setText(texts.journalListIntro());
    m_empty->setText(texts.journalListEmpty());
    // Focus is recorded before the old rows are deleted: the focused control's entry id and object
    // name, e.g. "retryOperation" for one entry.
    QWidget* focused = QApplication::focusWidget();
    const bool focusInRows = focused && isAncestorOf(focused) && focused->property(kEntryProperty).isValid();
    const QString focusedEntry = focusInRows ? focused->property(kEntryProperty).toString() : QString();
    const QString focusedControl = focusInRows ? focused->objectName() : QString();

    // takeAt(0) returns null once the layout is empty, which ends the loop; deleting each widget
    // removes the old card and its buttons.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    int shown = 0;
    // Entries keep the journal's order. Stored ones are skipped, so shown counts the pending and
    // refused entries.
    for (const JournalEntry& entry : journal().entries()) {
        if (entry.state == JournalState::stored)
            continue;
        m_rows->addWidget(buildRow(entry));
        ++shown;
    }
    // The empty text is visible only when no card was added.
    m_empty->setVisible(shown == 0);
    // Controls are searched by the saved object name and then matched on entry id. Focus returns
    // to the same action of the same entry. If that entry is gone, or its action changed from
    // retry to discard, nothing matches and focus is not set.
    if (focusInRows)
        for (QWidget* control : findChildren<QWidget*>(focusedControl))
            if (control->property(kEntryProperty).toString() == focusedEntry)
                control->setFocus(Qt::OtherFocusReason);
}

QWidget* WaitingOperationsScreen::buildRow(const JournalEntry& entry) {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    // This one flag picks the status colour, the button's text and glyph, and its handler.
    const bool refused = entry.state == JournalState::refused;

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::spacing / 2);
    QLabel* summary = textLabel(entry.intent.summary, AppTextStyle::titleMedium, "waitingOperationSummary");
    QFont bold = summary->font();
    bold.setBold(true);
    summary->setFont(bold);
    column->addWidget(summary);
    column->addWidget(textLabel(WaitingOperationTexts::madeAt(entry, texts), AppTextStyle::bodySmall,
                                "waitingOperationMadeAt", AppTheme::secondaryText));
    // The current UTC time is taken once, when the row is built. A next attempt that becomes past
    // keeps showing until the next refresh.
    column->addWidget(textLabel(WaitingOperationTexts::status(entry, QDateTime::currentDateTimeUtc(), texts),
                                AppTextStyle::bodyMedium, "waitingOperationStatus",
                                refused ? AppTheme::badgeErrorText : AppTheme::badgeWarningText));

    AppButton* action = refused ? rowButton(texts.journalDiscard(), LucideGlyph::trash, "discardOperation", entry)
                                : rowButton(texts.journalRetryNow(), LucideGlyph::refreshCw, "retryOperation", entry);
    // Discard captures this and goes through the confirming discard method. Retry captures only
    // the id and asks the journal directly.
    if (refused)
        action->setOnPressed([this, id = entry.id] { discard(id); });
    else
        action->setOnPressed([id = entry.id] { journal().retryNow(id); });
    column->addWidget(action, 0, Qt::AlignLeft);

    auto* card = new AppCard(content);
    card->setObjectName(QStringLiteral("waitingOperationCard"));
    card->setAccessibleName(entry.intent.summary);
    card->setPadding(QMargins(kMargin, kMargin, kMargin, kMargin));
    return card;
}

// The entry is looked up again by id, since the row that called this may be stale. Nothing is
// asked unless the entry still exists and is refused. After the dialog, both the QPointer check
// and a yes answer are needed before the journal discards it.
QCoro::Task<> WaitingOperationsScreen::discard(QString entryId) {
    const std::optional<JournalEntry> entry = journal().entry(entryId);
    if (!entry || entry->state != JournalState::refused)
        co_return;
    const QPointer<WaitingOperationsScreen> self(this);
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    const ConfirmationRequest request{texts.journalDiscardTitle(), texts.journalDiscardMessage(entry->intent.summary),
                                      texts.journalDiscard(), QString(), true};
    // Asked in its own statement: GCC 12 destroys temporaries built inside a co_await expression twice.
    QCoro::Task<ConfirmationAnswer> asking = ConfirmationDialog::ask(this, request);
    const ConfirmationAnswer answer = co_await std::move(asking);
    if (!self || answer != ConfirmationAnswer::yes)
        co_return;
    journal().discard(entryId);
}
