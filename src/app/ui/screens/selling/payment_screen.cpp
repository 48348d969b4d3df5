/*
 * Drives the payment screen from building its content to opening the completion screen.
 * buildScreenContent makes the root and the payment card once. arrange rebuilds the summary and
 * the scroll body each time the screen switches between wide and narrow or the client changes, and
 * moves the notes field, the notice and the card into the new body. fetchCallback reads the user
 * id and starts loading the workshop in the background; invoiceObstacle checks that workshop.
 * Confirming runs createSale: it records the sale in the journal and waits for the first answer
 * while m_processing is set, then follow either reports a refusal or opens the completion screen.
 */
#include "ui/screens/selling/payment_screen.h"

#include "l10n/app_localizations_resolver.h"
#include "navigation/section_navigator.h"
#include "navigation/shell_layout.h"
#include "services/api/sale_service.h"
#include "services/api/workshop_service.h"
#include "services/journal/operation_journal.h"
#include "session/user_manager.h"
#include "state/account_config_state.h"
#include "state/state_registry.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/feedback/action_notice.h"
#include "ui/screens/selling/payment_method_section.h"
#include "ui/screens/selling/sale_summary_section.h"
#include "ui/screens/selling/selling_format.h"
#include "ui/screens/selling/selling_label.h"
#include "ui/screens/selling/selling_route_names.h"
#include "utils/constants/error_messages.h"
#include "utils/helpers/app_notifier.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// How many lines of the notes font the field shows before it scrolls.
constexpr int kNotesLines = 2;

AccountConfigState& accountConfig() {
    return StateRegistry::instance().get<AccountConfigState>();
}

OperationJournal& journal() {
    return StateRegistry::instance().get<OperationJournal>();
}

// Made once for each screen and moved by arrange, so typed notes survive every relayout. Tab moves
// focus instead of typing a tab.
QPlainTextEdit* notesField() {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    auto* notes = new QPlainTextEdit;
    notes->setObjectName(QStringLiteral("saleNotes"));
    notes->setPlaceholderText(texts.sellingNotesHint());
    notes->setAccessibleName(texts.sellingNotes());
    notes->setAccessibleDescription(texts.sellingNotesHint());
    notes->setTabChangesFocus(true);
    const int lineHeight = notes->fontMetrics().lineSpacing();
    // Two lines plus the padding on both sides: with a line spacing of 17 and a padding of 10 the
    // field is 2 × 17 + 2 × 10 = 54 pixels high.
    notes->setFixedHeight(kNotesLines * lineHeight + 2 * AppTheme::inputPadding);
    notes->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; border: 1px solid %2; border-radius: %3px;"
                                        " padding: 8px; } QPlainTextEdit:focus { border-color: %4; }")
                             .arg(AppTheme::css(AppTheme::surface), AppTheme::css(AppTheme::border))
                             .arg(AppTheme::inputRadius)
                             .arg(AppTheme::css(AppTheme::primary)));
    return notes;
}

} // namespace

// The notes field and the notice are made before any content exists, so neither belongs to a body
// that arrange later deletes.
PaymentScreen::PaymentScreen(std::shared_ptr<const SellingFlowArgs> args, QWidget* parent)
    : FetchScreen(args, parent), m_flowArgs(std::move(args)), m_notes(notesField()), m_notice(new ActionNotice(this)) {
    setObjectName(QStringLiteral("paymentScreen"));
    m_notice->setObjectName(QStringLiteral("paymentInvoiceNotice"));
    // Kept by the screen while the layout changes around it.
    m_notes->setParent(this);
    // Hidden until arrange puts it into the summary; a screen without a currency never shows it.
    m_notes->hide();
}

ScreenConfig PaymentScreen::buildScreenConfig() const {
    return {AppLocalizationsResolver::current().sellingPaymentSummary(), AppBarLeadingAction::back};
}

// The QPointer guards the write after the await, because the screen may be gone by the time the
// user id arrives.
QCoro::Task<> PaymentScreen::fetchCallback() {
    const QPointer<PaymentScreen> self(this);
    // Not awaited: the payment shows at once, and the checks follow when the workshop arrives.
    loadWorkshop();
    const std::optional<QString> userId = co_await UserManager::getUserId();
    if (self)
        m_userId = userId;
}

// If no workshop is selected, or the lookup yields none, m_workshop is left as it was. It is also
// called again after a refusal, so a workshop changed since then replaces the stored one.
QCoro::Task<> PaymentScreen::loadWorkshop() {
    const std::optional<QString> workshopId = accountConfig().selectedWorkshopId();
    if (!workshopId)
        co_return;
    const QPointer<PaymentScreen> self(this);
    std::optional<Workshop> workshop = co_await WorkshopService::instance().findWorkshop(*workshopId);
    if (!self || !workshop)
        co_return;
    m_workshop = std::move(workshop);
    // The notice is refreshed now that the checks have a workshop to use.
    showObstacle();
}

std::optional<InvoiceObstacle> PaymentScreen::invoiceObstacle() const {
    return InvoiceReadiness::check(m_workshop, m_flowArgs->clientTaxId, total());
}

void PaymentScreen::showObstacle() {
    // Before the content is laid out the notice has no place yet; laying it out shows it.
    const std::optional<InvoiceObstacle> obstacle = m_root ? invoiceObstacle() : std::nullopt;
    // With nothing in the way the notice is cleared, so an obstacle removed through the form or by
    // choosing another client disappears.
    if (!obstacle) {
        m_notice->clear();
        return;
    }
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    // The obstacle is captured by value, so the action keeps leading to the way out that matched
    // it when the notice was shown.
    m_notice->showNotice(InvoiceReadiness::text(*obstacle, texts), InvoiceReadiness::actionLabel(*obstacle, texts),
                         [this, found = *obstacle] { removeObstacle(found); });
}

// Only an incomplete seller opens the tax details form; every other kind opens the client choice.
// Both callbacks check a QPointer, because the screen may be gone when the pushed screen answers.
void PaymentScreen::removeObstacle(const InvoiceObstacle& obstacle) {
    SectionNavigator* navigator = SectionNavigator::of(this);
    if (!navigator || !m_workshop)
        return;
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    const QPointer<PaymentScreen> self(this);
    if (obstacle.kind == InvoiceObstacle::Kind::sellerIncomplete) {
        auto args = std::make_shared<FormArgs<Workshop>>(texts.sellerTitle(), m_workshop->id);
        args->item = m_workshop;
        // The saved workshop replaces the stored one and the notice is checked again at once, with
        // no new fetch.
        args->onSaved = [self](const Workshop& saved) {
            if (!self)
                return;
            self->m_workshop = saved;
            self->showObstacle();
        };
        navigator->push(SellingRouteNames::seller, std::move(args));
        return;
    }
    auto args = std::make_shared<ClientChoiceArgs>(texts.sellingSelectEntity(texts.sellingEntityClient()));
    args->onChosen = [self](const Client& client) {
        if (self)
            self->changeClient(client);
    };
    navigator->push(SellingRouteNames::clientChange, std::move(args));
}

void PaymentScreen::changeClient(const Client& client) {
    // The shared arguments are const, so a new client means a copy that replaces them; the items
    // and the preferred payment method carry over unchanged.
    auto args = std::make_shared<SellingFlowArgs>(*m_flowArgs);
    args->clientId = client.id;
    args->clientName = client.name;
    args->clientTaxId = client.tin;
    m_flowArgs = std::move(args);
    // Laid out anew: the summary names the client, and the notice follows.
    if (m_root)
        arrange();
}

QString PaymentScreen::clientLabel() const {
    return SellingFormat::clientLabel(m_flowArgs->clientName);
}

// Starts from an integral zero, so an empty cart totals 0. Lines totalling 12.50 and 7.25 give
// 19.75.
JsonNumber PaymentScreen::total() const {
    JsonNumber sum = JsonNumber::integral(0);
    for (const SelectedInventoryItem& line : m_flowArgs->selectedItems)
        sum = sum + line.totalPrice();
    return sum;
}

QString PaymentScreen::formattedTotal(const std::optional<QString>& currency) const {
    // Only the displayed text goes through a double; invoiceObstacle checks the JsonNumber total
    // itself.
    return SellingFormat::moneyOrTwoDecimals(total().toDouble(), currency);
}

QWidget* PaymentScreen::buildScreenContent() {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    const std::optional<QString>& currency = accountConfig().selectedCurrency();
    // Without a currency only a message is shown. The notes and the notice are parked on the
    // screen, hidden, so they are not children of the content being shown. No root is made here.
    if (!currency) {
        m_notes->setParent(this);
        m_notes->hide();
        m_notice->setParent(this);
        m_notice->hide();
        return (new SellingLabel(texts.noEntityFound(texts.sellingEntityWorkshop()), AppTextStyle::bodyLarge,
                                 QStringLiteral("paymentNoWorkshop")))
            ->centred()
            ->wrapped();
    }
    m_root = new QWidget;
    m_root->setObjectName(QStringLiteral("paymentContent"));
    auto* layout = new QVBoxLayout(m_root);
    layout->setContentsMargins(0, 0, 0, 0);
    // The card is made once for each content build and arrange only moves it, so the chosen option
    // survives a switch between wide and narrow. The callback starts createSale without awaiting
    // it.
    m_payment = new PaymentMethodSection(getPaymentOptionConfigs(), formattedTotal(currency), m_flowArgs->paymentMethod,
                                         [this](const std::optional<QString>& method, const QString& status,
                                                const QString& label) { createSale(method, status, label); });
    // Set before arrange, so the first layout matches the current width and resizeEvent only
    // reacts to a real change of form.
    m_wide = ShellLayout::usesShellChrome(this);
    arrange();
    return m_root;
}

void PaymentScreen::refreshScreenContent() {
    // The card gets the processing flag, so it blocks choosing and pressing while a sale is being
    // created.
    if (m_payment)
        m_payment->setProcessing(m_processing);
}

void PaymentScreen::resizeEvent(QResizeEvent* event) {
    FetchScreen::resizeEvent(event);
    const bool wide = ShellLayout::usesShellChrome(this);
    // Ordinary resizes keep the layout; only a switch of form, once content exists, rebuilds it.
    if (wide == m_wide || !m_root)
        return;
    m_wide = wide;
    arrange();
}

void PaymentScreen::arrange() {
    // The notes field and the payment card move into the new arrangement; the summary is made for its width.
    m_notes->setParent(this);
    m_payment->setParent(this);
    m_notice->setParent(this);
    // The root's layout only ever holds the scroll area. The three moved widgets were taken out
    // first, so they are not deleted with it. deleteLater is used because the event that caused
    // the relayout may still be running inside the old body.
    if (QLayoutItem* old = m_root->layout()->takeAt(0)) {
        old->widget()->deleteLater();
        delete old;
    }
    const std::optional<QString>& currency = accountConfig().selectedCurrency();
    // A new summary is made for each arrangement and given the notes field to hold.
    m_summary = new SaleSummarySection(m_flowArgs->selectedItems, currency, clientLabel(), formattedTotal(currency),
                                       m_notes, !m_wide);
    m_notes->show();
    auto* body = new QWidget;
    if (m_wide) {
        auto* row = new QHBoxLayout(body);
        row->setContentsMargins(16, 16, 16, 16);
        row->setSpacing(16);
        row->addWidget(m_summary, 3, Qt::AlignTop);
        auto* side = new QVBoxLayout;
        side->setSpacing(16);
        side->addWidget(m_notice);
        side->addWidget(m_payment);
        side->addStretch(1);
        row->addLayout(side, 2);
    } else {
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(12, 12, 12, 12);
        column->setSpacing(12);
        column->addWidget(m_summary);
        column->addWidget(m_notice);
        column->addWidget(m_payment);
        column->addStretch(1);
    }
    m_payment->show();
    // Called once the notice is in its new place, so a known obstacle shows there at once.
    showObstacle();
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("paymentScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(body);
    m_root->layout()->addWidget(scroll);
}

void PaymentScreen::setProcessing(bool processing) {
    setScreenState([this, processing] { m_processing = processing; });
}

QCoro::Task<bool> PaymentScreen::mayLeave() {
    // Leaving is refused, with a message, only while m_processing is set; once the answer has come
    // the screen may be left.
    if (m_processing)
        AppNotifier::showInfo(AppLocalizationsResolver::current().sellingStillSending());
    co_return !m_processing;
}

std::optional<SaleContent> PaymentScreen::confirmedContent(const std::optional<QString>& paymentMethod,
                                                           const QString& status) const {
    const AccountConfigState& config = accountConfig();
    const std::optional<QString> workshopId = config.selectedWorkshopId();
    // A user id that is missing, whether not yet read or not found, a missing workshop or a
    // missing currency gives none; createSale reports all of these as user not found.
    if (!m_userId || !workshopId || !config.selectedCurrency())
        return std::nullopt;
    SaleContent content{*workshopId, m_flowArgs->clientId, paymentMethod,
                        status,      std::nullopt,         m_flowArgs->selectedItems};
    // Notes are sent only when the trimmed text is not empty: "   " sends none, and "  note "
    // sends "note".
    if (const QString typed = m_notes->toPlainText().trimmed(); !typed.isEmpty())
        content.notes = typed;
    return content;
}

// The parameters are taken by value because they are used after the await, when the caller's
// strings may be gone.
QCoro::Task<> PaymentScreen::createSale(std::optional<QString> paymentMethod, QString status, QString label) {
    // One decision, one entry: a press while the entry waits for its answer changes nothing.
    if (m_processing || m_operationId)
        co_return;
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    // A paid sale gets its invoice at once; an albarán does not, and is never held back.
    const std::optional<InvoiceObstacle> obstacle = status == QStringLiteral("PAID") ? invoiceObstacle() : std::nullopt;
    if (obstacle) {
        AppNotifier::showError(InvoiceReadiness::text(*obstacle, texts));
        // Focus moves to the notice's action, so the way out is one key away.
        m_notice->actionButton()->setFocus(Qt::OtherFocusReason);
        co_return;
    }
    const std::optional<SaleContent> content = confirmedContent(paymentMethod, status);
    if (!content) {
        AppNotifier::showError(ErrorMessages::errorGeneric(ErrorMessages::actionCreate(), ErrorMessages::entitySale(),
                                                           texts.sellingUserNotFound()));
        co_return;
    }
    const QString summary = texts.journalSaleSummary(clientLabel(), formattedTotal(accountConfig().selectedCurrency()));
    // Without an id the sale was not kept and m_operationId stays empty, so a later press may try
    // again.
    m_operationId = SaleService::instance().recordSale(*content, summary);
    if (!m_operationId) {
        AppNotifier::showError(texts.sellingNotKept());
        co_return;
    }
    const QPointer<PaymentScreen> self(this);
    // Set only once an entry exists, so mayLeave and the card block only while that entry waits
    // for its first answer.
    setProcessing(true);
    // Copied before the await, so the wait does not depend on the member.
    const QString id = *m_operationId;
    const std::optional<JournalEntry> answered = co_await journal().firstAnswer(id);
    // If the screen is gone after the await, nothing more is done.
    if (!self)
        co_return;
    // Processing ends whatever the answer. With no answer, m_operationId stays set, so later
    // presses do nothing.
    setProcessing(false);
    if (answered)
        follow(*answered, status, label);
}

void PaymentScreen::follow(const JournalEntry& entry, const QString& status, const QString& label) {
    if (entry.state == JournalState::refused) {
        // Told here, so it need not wait in the journal's list: the cart is still there to correct.
        AppNotifier::showError(
            ErrorMessages::errorGeneric(ErrorMessages::actionCreate(), ErrorMessages::entitySale(), entry.lastError));
        // The refused entry is dropped and the id is cleared, which lets the next press record a
        // fresh entry.
        journal().discard(entry.id);
        m_operationId.reset();
        // The workshop may have changed on another till: what it lacks now shows with its way out.
        loadWorkshop();
        return;
    }
    // A pending answer is marked offline and then carries on to completion like an accepted one,
    // matching a sale kept on this till.
    if (entry.state == JournalState::pending)
        journal().markOffline(entry.id);
    navigateAfterSaleCreation(status, entry, label);
}

void PaymentScreen::navigateAfterSaleCreation(const QString& status, const JournalEntry& entry, const QString& label) {
    SectionNavigator* navigator = SectionNavigator::of(this);
    if (!navigator)
        return;
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    // When the entry has no result id, an empty one is passed; the journal entry's id is passed as
    // well, in operationId.
    auto args = std::make_shared<SaleSuccessArgs>(texts.sellingSaleComplete(), entry.resultId().value_or(QString()));
    // If no currency is selected, the total is formatted with an empty currency.
    args->formattedTotal = formattedTotal(accountConfig().selectedCurrency().value_or(QString()));
    args->clientLabel = clientLabel();
    args->paymentLabel = label;
    args->itemCount = m_flowArgs->selectedItems.size();
    // True only for status PAID, so an albarán is passed on as unpaid.
    args->paid = status == QStringLiteral("PAID");
    args->operationId = entry.id;
    // The cart and this screen go: back from the completion screen leads to the start of a new sale.
    navigator->pushOnFirst(SellingRouteNames::success, std::move(args));
}
