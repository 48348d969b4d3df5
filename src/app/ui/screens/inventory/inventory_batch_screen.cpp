#include "ui/screens/inventory/inventory_batch_screen.h"

#include "l10n/app_localizations_resolver.h"
#include "navigation/section_navigator.h"
#include "ui/components/cards/generic_item_card_list.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/dialogs/confirmation_dialog.h"
#include "ui/screens/inventory/booking_rules.h"
#include "ui/screens/inventory/item_card.h"
#include "utils/helpers/app_notifier.h"
#include "utils/helpers/gs1_code.h"

#include <QPointer>
#include <QTimer>

#include <utility>

InventoryBatchScreen::InventoryBatchScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent)
    : AddActionScreen<InventoryItem>(std::move(args), parent) {}

void InventoryBatchScreen::onBarcodeScanned(const QString& code) {
    if (Gs1Code::hasWrongCheckDigit(code)) {
        // Misread or mistyped: looked up, it could only find the wrong item or none.
        AppNotifier::showError(AppLocalizationsResolver::current().codeCheckDigitWrong(code));
        return;
    }
    lookUpHeld();
    if (const std::optional<qsizetype> index = BookingRules::indexOfCode(pendingList(), code)) {
        updateQuantityInList(static_cast<int>(*index), pendingList().at(*index).quantity + 1);
        return;
    }
    if (m_waiting.scan(code) == PendingScans::Outcome::startLookup)
        lookUp(code);
}

void InventoryBatchScreen::afterLookups(std::function<void()> action) {
    m_afterLookups = std::move(action);
    lookUpHeld();
    if (!m_waiting.isLookingUp()) {
        runWaitingAction();
        return;
    }
    cardList()->confirmButton()->setLoading(true);
}

bool InventoryBatchScreen::readsSettled() const {
    return m_waiting.isEmpty() && isOnTop();
}

bool InventoryBatchScreen::isOnTop() const {
    const SectionNavigator* navigator = SectionNavigator::of(this);
    return navigator && navigator->isTopPage(SectionNavigator::enclosingPage(this));
}

void InventoryBatchScreen::showEvent(QShowEvent* event) {
    AddActionScreen<InventoryItem>::showEvent(event);
    // After the frame: the page that covered the screen is still leaving the stack now.
    QTimer::singleShot(0, this, [this] { openWaitingForms(); });
}

void InventoryBatchScreen::lookUpHeld() {
    for (const QString& code : m_waiting.retryHeld())
        lookUp(code);
}

QCoro::Task<bool> InventoryBatchScreen::mayLeave() {
    if (!holdsUnconfirmedWork())
        co_return true;
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    const std::int64_t unconfirmed = static_cast<std::int64_t>(unconfirmedEntries()) + m_waiting.totalCount();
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
    const ItemLookup lookup = co_await checkItemExists(code);
    if (!self)
        co_return;
    record(code, lookup);
    if (!m_waiting.isLookingUp())
        runWaitingAction();
    if (self)
        co_await openWaitingForms();
}

void InventoryBatchScreen::record(const QString& code, const ItemLookup& lookup) {
    switch (lookup.outcome) {
    case ItemLookup::Outcome::found:
        addToList(lookup.item->copyWith(m_waiting.found(code)));
        return;
    case ItemLookup::Outcome::notFound:
        m_waiting.missed(code);
        return;
    case ItemLookup::Outcome::failed:
        m_waiting.failed(code);
        AppNotifier::showError(AppLocalizationsResolver::current().codeLookupFailed(code));
        return;
    }
}

void InventoryBatchScreen::runWaitingAction() {
    if (!m_afterLookups)
        return;
    cardList()->confirmButton()->setLoading(false);
    std::exchange(m_afterLookups, nullptr)();
}

QCoro::Task<> InventoryBatchScreen::openWaitingForms() {
    // One form at a time, and never over a page that covers the screen: the rest open when it is back on top.
    if (m_formOpen || !isOnTop())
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
