#include "ui/screens/clients/add_clients_screen.h"

#include "l10n/app_localizations_resolver.h"
#include "navigation/section_navigator.h"
#include "services/api/client_service.h"
#include "ui/components/dialogs/confirmation_dialog.h"
#include "ui/components/feedback/busy_overlay.h"
#include "ui/screens/clients/client_card.h"

AddClientsScreen::AddClientsScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent)
    : AddActionScreen(std::move(args), parent), m_overlay(new BusyOverlay(keyArea())) {
    setObjectName(QStringLiteral("addClientsScreen"));
}

QWidget* AddClientsScreen::buildItemCard(const Client& client, int, std::function<void()> onOpen,
                                         std::function<void()> onRemove) {
    return new ClientCard(client, std::move(onOpen), std::move(onRemove));
}

QCoro::Task<> AddClientsScreen::submitItems() {
    if (m_sending || pendingList().isEmpty())
        co_return;
    const QPointer<AddClientsScreen> self(this);
    setSending(true);
    const bool stored = co_await ClientService::instance().addClients(pendingList());
    if (!self)
        co_return;
    setSending(false);
    // Not stored: the service has said why; the batch stays for another try.
    if (!stored)
        co_return;
    m_sent = true;
    if (SectionNavigator* navigator = SectionNavigator::of(this); navigator && navigator->isTopPage(this))
        navigator->maybePop();
}

QCoro::Task<bool> AddClientsScreen::mayLeave() {
    if (m_sent || pendingList().isEmpty())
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
