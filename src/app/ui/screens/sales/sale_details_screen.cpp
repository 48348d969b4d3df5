#include "ui/screens/sales/sale_details_screen.h"

#include "l10n/app_localizations_resolver.h"
#include "navigation/section_navigator.h"
#include "services/api/sale_service.h"
#include "services/api/workshop_service.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/dialogs/confirmation_dialog.h"
#include "ui/components/dialogs/text_input_dialog.h"
#include "ui/components/feedback/action_notice.h"
#include "ui/components/feedback/busy_overlay.h"
#include "ui/screens/sales/invoice_change_plan.h"
#include "ui/screens/sales/sale_details_items_section.h"
#include "ui/screens/sales/sale_info_card.h"
#include "ui/screens/sales/sale_invoice_status_card.h"
#include "ui/screens/sales/sale_label.h"
#include "ui/screens/sales/sale_total_summary_card.h"
#include "ui/screens/sales/sales_route_names.h"
#include "ui/screens/selling/invoice_readiness.h"
#include "utils/constants/error_messages.h"
#include "utils/helpers/app_notifier.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 16;

} // namespace

SaleDetailsScreen::SaleDetailsScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent)
    : FetchScreen(std::move(args), parent), m_busyOverlay(new BusyOverlay(this)) {
    setObjectName(QStringLiteral("saleDetailsScreen"));
}

QCoro::Task<> SaleDetailsScreen::fetchCallback() {
    return reloadDetails();
}

QCoro::Task<> SaleDetailsScreen::reloadDetails() {
    if (!args().id)
        co_return;
    const QPointer<SaleDetailsScreen> self(this);
    std::optional<SaleDetails> details = co_await SaleService::instance().getSaleDetails(*args().id);
    // None: the service has told the user; what was shown stays.
    if (!self || !details)
        co_return;
    setScreenState([this, &details] { m_saleDetails = std::move(details); });
}

bool SaleDetailsScreen::hasInvoice() const {
    return m_saleDetails && !m_saleDetails->invoices.isEmpty();
}

QCoro::Task<> SaleDetailsScreen::generateInvoice() {
    return runChange(planGenerateInvoice(hasInvoice()));
}

QCoro::Task<> SaleDetailsScreen::generatePreliminaryInvoice() {
    return runChange(planGeneratePreliminaryInvoice(hasInvoice()));
}

QCoro::Task<> SaleDetailsScreen::toggleInvoiceStatus() {
    return runChange(planToggleInvoiceStatus(m_saleDetails && m_saleDetails->isInvoiced()));
}

QCoro::Task<> SaleDetailsScreen::runChange(InvoiceChangePlan plan) {
    if (!args().id || m_isBusy)
        co_return;
    const QString saleId = *args().id;
    const QPointer<SaleDetailsScreen> self(this);
    const bool confirmed = co_await showConfirmationDialog(plan.question, plan.title);
    if (!self || !confirmed || m_isBusy)
        co_return;
    setBusy(true);
    SaleService& sales = SaleService::instance();
    bool done = true;
    if (plan.createInvoice)
        done = co_await sales.createInvoice(saleId);
    if (done && plan.status)
        done = co_await sales.updateInvoiceStatus(saleId, *plan.status);
    if (!self)
        co_return;
    setBusy(false);
    if (done)
        AppNotifier::showSuccess(plan.successText);
    else if (plan.status == QStringLiteral("FINAL"))
        co_await checkSeller();
    if (!self)
        co_return;
    // Also after a failure: a first step may have gone through (an invoice created, its status refused).
    co_await reloadDetails();
}

QCoro::Task<> SaleDetailsScreen::checkSeller() {
    if (!m_saleDetails)
        co_return;
    const QPointer<SaleDetailsScreen> self(this);
    const std::optional<Workshop> workshop =
        co_await WorkshopService::instance().findWorkshop(m_saleDetails->sale.workshopId);
    if (!self || !workshop)
        co_return;
    m_sellerMissing = workshop->sellerMissing;
    showSellerNotice();
}

void SaleDetailsScreen::showSellerNotice() {
    if (!m_sellerNotice)
        return;
    if (m_sellerMissing.isEmpty() || !m_saleDetails) {
        m_sellerNotice->clear();
        return;
    }
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    const InvoiceObstacle obstacle{InvoiceObstacle::Kind::sellerIncomplete, m_sellerMissing, 0};
    const QString workshopId = m_saleDetails->sale.workshopId;
    const QPointer<SaleDetailsScreen> self(this);
    m_sellerNotice->showNotice(
        InvoiceReadiness::text(obstacle, texts), InvoiceReadiness::actionLabel(obstacle, texts), [self, workshopId] {
            SectionNavigator* navigator = self ? SectionNavigator::of(self) : nullptr;
            if (!navigator)
                return;
            auto args =
                std::make_shared<FormArgs<Workshop>>(AppLocalizationsResolver::current().sellerTitle(), workshopId);
            args->onSaved = [self](const Workshop& saved) {
                if (!self)
                    return;
                self->m_sellerMissing = saved.sellerMissing;
                self->showSellerNotice();
            };
            navigator->push(SalesRouteNames::seller, std::move(args));
        });
}

QCoro::Task<> SaleDetailsScreen::editDescription() {
    if (!args().id || m_isBusy || !m_saleDetails || !m_saleDetails->hasPreliminaryInvoice())
        co_return;
    const QString saleId = *args().id;
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    const QPointer<SaleDetailsScreen> self(this);
    const std::optional<QString> notes = co_await TextInputDialog::show(
        this, texts.saleNotesHint(), m_saleDetails->sale.notes.value_or(QString()), texts.saleInvoiceEditNotes());
    if (!self || !notes || m_isBusy)
        co_return;
    setBusy(true);
    // Named, not a temporary inside the co_await: GCC destroys such a conditional's temporary twice.
    std::optional<QString> newNotes;
    if (!notes->isEmpty())
        newNotes = *notes;
    const bool done = co_await SaleService::instance().updateSaleNotes(newNotes, saleId);
    if (!self)
        co_return;
    setBusy(false);
    if (done)
        AppNotifier::showSuccess(AppLocalizationsResolver::current().saleNotesUpdated());
    co_await reloadDetails();
}

void SaleDetailsScreen::viewInvoicePdf() {
    SectionNavigator* navigator = SectionNavigator::of(this);
    if (!args().id || !navigator)
        return;
    auto pdfArgs = std::make_shared<InvoicePdfArgs>(AppLocalizationsResolver::current().invoicePdfTitle(), args().id);
    pdfArgs->generateInvoice = false;
    pdfArgs->canGoBack = true;
    navigator->push(SalesRouteNames::detailsPdf, std::move(pdfArgs));
}

void SaleDetailsScreen::runOperation(InvoiceOperation operation) {
    switch (operation) {
    case InvoiceOperation::viewInvoicePdf:
        viewInvoicePdf();
        return;
    case InvoiceOperation::toggleInvoiceStatus:
        toggleInvoiceStatus();
        return;
    case InvoiceOperation::editDescription:
        editDescription();
        return;
    case InvoiceOperation::generateInvoice:
        generateInvoice();
        return;
    case InvoiceOperation::generatePreliminaryInvoice:
        generatePreliminaryInvoice();
        return;
    }
}

void SaleDetailsScreen::setBusy(bool busy) {
    setScreenState([this, busy] { m_isBusy = busy; });
    m_busyOverlay->setBusy(busy);
}

QCoro::Task<bool> SaleDetailsScreen::showConfirmationDialog(QString question, QString title) {
    const ConfirmationRequest request{title, question, AppLocalizationsResolver::current().commonConfirm(),
                                      AppLocalizationsResolver::current().commonCancel()};
    // Asked in its own statement: GCC 12 destroys temporaries built inside a co_await expression twice.
    QCoro::Task<ConfirmationAnswer> asking = ConfirmationDialog::ask(this, request);
    const ConfirmationAnswer answer = co_await std::move(asking);
    co_return answer == ConfirmationAnswer::yes;
}

QWidget* SaleDetailsScreen::buildScreenContent() {
    m_shownDetails = m_saleDetails;
    m_statusCard = nullptr;
    m_scroll = nullptr;
    if (!m_saleDetails) {
        m_content = buildNoSale();
        return m_content;
    }
    const SaleDetails& details = *m_saleDetails;
    const InvoiceFlags flags{details.isInvoiced(), details.hasPreliminaryInvoice(), details.hasPreliminaryInvoice(),
                             saleTakesNoInvoice(details.sale.status)};
    m_statusCard = new SaleInvoiceStatusCard(classifySale(SaleDocumentFacts::of(details)), details.invoice(),
                                             InvoiceActions::build(flags),
                                             [this](InvoiceOperation operation) { runOperation(operation); });
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    column->setSpacing(kMargin);
    m_sellerNotice = new ActionNotice;
    m_sellerNotice->setObjectName(QStringLiteral("saleSellerNotice"));
    column->addWidget(m_sellerNotice);
    showSellerNotice();
    column->addWidget(m_statusCard);
    column->addWidget(new SaleInfoCard(details));
    column->addWidget(new SaleDetailsItemsSection(details));
    column->addWidget(new SaleTotalSummaryCard(details.sale));
    column->addStretch(1);

    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("saleDetailsScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setWidget(page);
    m_content = m_scroll;
    return m_content;
}

void SaleDetailsScreen::refreshScreenContent() {
    if (m_content && m_content == content() && m_shownDetails == m_saleDetails)
        return;
    // The reloaded sale takes the place of the old one where the reader was.
    const int scrolled = m_scroll ? m_scroll->verticalScrollBar()->value() : 0;
    const bool hadFocus = m_content && m_content->isAncestorOf(QApplication::focusWidget());
    FetchScreen::refreshScreenContent();
    if (m_scroll)
        m_scroll->verticalScrollBar()->setValue(scrolled);
    if (hadFocus && m_statusCard && !m_statusCard->buttons().isEmpty())
        m_statusCard->buttons().constFirst()->setFocus(Qt::OtherFocusReason);
}

QWidget* SaleDetailsScreen::buildNoSale() const {
    QLabel* none = saleLabel(AppLocalizationsResolver::current().noEntityFound(ErrorMessages::entitySale()),
                             AppTextStyle::bodyLarge);
    none->setObjectName(QStringLiteral("saleNotFound"));
    none->setAlignment(Qt::AlignCenter);
    return none;
}

ActionNotice* SaleDetailsScreen::sellerNotice() const {
    return m_sellerNotice;
}

SaleInvoiceStatusCard* SaleDetailsScreen::statusCard() const {
    return m_statusCard;
}
