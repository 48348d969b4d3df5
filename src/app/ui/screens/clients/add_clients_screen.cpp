#include "ui/screens/clients/add_clients_screen.h"

#include "l10n/app_localizations_resolver.h"
#include "navigation/section_navigator.h"
#include "services/api/client_service.h"
#include "ui/components/dialogs/confirmation_dialog.h"
#include "ui/components/feedback/busy_overlay.h"
#include "ui/screens/clients/client_card.h"
#include "utils/helpers/app_notifier.h"

AddClientsScreen::AddClientsScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent)
    : AddActionScreen(std::move(args), parent), m_overlay(new BusyOverlay(keyArea())) {
    setObjectName(QStringLiteral("addClientsScreen"));
}

QWidget* AddClientsScreen::buildItemCard(const Client& client, int, std::function<void()> onOpen,
                                         std::function<void()> onRemove) {
    return new ClientCard(client, std::move(onOpen), std::move(onRemove));
}

QCoro::Task<> AddClientsScreen::submitItems() {
    // Once the journal holds the batch, pressing Confirm again must not make a second one.
    if (m_sending || m_sent || pendingList().isEmpty())
        co_return;
    const QPointer<AddClientsScreen> self(this);
    setSending(true);
    const DecisionReport report = co_await ClientService::instance().addClients(pendingList());
    // Gone meanwhile: the journal keeps the batch, a refusal included, for the list of waiting operations.
    if (!self)
        co_return;
    setSending(false);
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    switch (report.outcome) {
    case DecisionOutcome::unrecorded:
        AppNotifier::showError(texts.journalNotWritten());
        co_return;
    case DecisionOutcome::refused:
        // Shown: the batch stays, with everything typed, to be corrected and confirmed again as a new one.
        AppNotifier::showApiFailure(report, ErrorMessages::actionCreate(), ErrorMessages::entityClients());
        JournalDecision::discardRefused(report);
        co_return;
    case DecisionOutcome::kept:
        AppNotifier::showInfo(texts.journalKept());
        break;
    case DecisionOutcome::stored:
        break;
    }
    m_sent = true;
    if (SectionNavigator* navigator = SectionNavigator::of(this); navigator && navigator->isTopPage(this))
        navigator->maybePop();
}

QCoro::Task<bool> AddClientsScreen::mayLeave() {
    // While the batch is sent the journal holds it: leaving loses nothing.
    if (m_sending || m_sent || pendingList().isEmpty())
        co_return true;
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    const ConfirmationRequest request{texts.clientsLeaveTitle(), texts.clientsLeaveMessage(pendingList().size()),
                                      texts.batchLeaveDiscard(), texts.batchLeaveStay(), true};
    // Asked in its own statement: GCC 12 destroys temporaries built inside a co_await expression twice.
    QCoro::Task<ConfirmationAnswer> asking = ConfirmationDialog::ask(this, request);
    const ConfirmationAnswer answer = co_await std::move(asking);
    co_return answer == ConfirmationAnswer::yes;
}

void AddClientsScreen::setSending(bool sending) {
    m_sending = sending;
    // The batch cannot change under an upload: what is added meanwhile would be lost when the screen closes.
    m_overlay->setBusy(sending, AppLocalizationsResolver::current().clientsSending());
}
