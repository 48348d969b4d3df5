#include "ui/screens/inventory/inventory_batch_screen.h"

#include "l10n/app_localizations_resolver.h"
#include "ui/components/dialogs/confirmation_dialog.h"
#include "ui/screens/inventory/booking_rules.h"
#include "ui/screens/inventory/item_card.h"

#include <QPointer>

InventoryBatchScreen::InventoryBatchScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent)
    : AddActionScreen<InventoryItem>(std::move(args), parent) {}

void InventoryBatchScreen::onBarcodeScanned(const QString& code) {
    if (const std::optional<qsizetype> index = BookingRules::indexOfCode(pendingList(), code)) {
        updateQuantityInList(static_cast<int>(*index), pendingList().at(*index).quantity + 1);
        return;
    }
    if (m_waiting.scan(code) == PendingScans::Outcome::startLookup)
        lookUp(code);
}

QCoro::Task<bool> InventoryBatchScreen::mayLeave() {
    if (!holdsUnconfirmedWork())
        co_return true;
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    const std::int64_t unconfirmed = static_cast<std::int64_t>(pendingList().size()) + m_waiting.totalCount();
    const ConfirmationRequest request{texts.batchLeaveTitle(), texts.batchLeaveMessage(unconfirmed),
                                      texts.batchLeaveDiscard(), texts.batchLeaveStay(), true};
    // Asked in its own statement: GCC 12 destroys temporaries built inside a co_await expression twice.
    QCoro::Task<ConfirmationAnswer> asking = ConfirmationDialog::ask(this, request);
    const ConfirmationAnswer answer = co_await std::move(asking);
    co_return answer == ConfirmationAnswer::yes;
}

std::optional<InventoryItem> InventoryBatchScreen::withQuantity(const InventoryItem& entry,
                                                                std::int64_t quantity) const {
    return entry.copyWith(quantity);
}

QWidget* InventoryBatchScreen::buildItemCard(const InventoryItem& item, int, std::function<void()> onEdit,
                                             std::function<void()> onRemove) {
    const QPointer<InventoryBatchScreen> self(this);
    return new ItemCard(
        item,
        [self, key = entryKey(item)](int delta) {
            if (self)
                self->step(key, delta);
        },
        std::move(onEdit), std::move(onRemove));
}

QCoro::Task<> InventoryBatchScreen::lookUp(QString code) {
    const QPointer<InventoryBatchScreen> self(this);
    const std::optional<InventoryItem> entry = co_await checkItemExists(code);
    if (!self)
        co_return;
    if (!entry) {
        m_waiting.missed(code);
        co_await openWaitingForms();
        co_return;
    }
    addToList(entry->copyWith(m_waiting.found(code)));
}

QCoro::Task<> InventoryBatchScreen::openWaitingForms() {
    if (m_formOpen)
        co_return;
    const QPointer<InventoryBatchScreen> self(this);
    while (std::optional<PendingScans::Waiting> waiting = m_waiting.takeNextForForm()) {
        auto formArgs = std::make_shared<FormArgs<InventoryItem>>(args().title, args().id, args().workshopId);
        formArgs->prefilledId = waiting->code;
        if (waiting->count > 1)
            formArgs->prefilledQuantity = waiting->count;
        formArgs->onSaved = [self](const InventoryItem& entry) {
            if (self)
                self->addToList(entry);
        };
        m_formOpen = true;
        co_await pushForm(formBaseRoute() + QStringLiteral("/form/add"), std::move(formArgs));
        if (!self)
            co_return;
        m_formOpen = false;
    }
}

void InventoryBatchScreen::step(const QString& key, int delta) {
    for (qsizetype i = 0; i < pendingList().size(); ++i) {
        if (entryKey(pendingList().at(i)) != key)
            continue;
        const std::int64_t quantity = pendingList().at(i).quantity + delta;
        // The minus button stops at 1; removing is the remove button's job.
        if (quantity >= 1)
            updateQuantityInList(static_cast<int>(i), quantity);
        return;
    }
}
