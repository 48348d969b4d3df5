#include "ui/screens/inventory/add_inventory_items_screen.h"

#include "l10n/app_localizations_resolver.h"
#include "navigation/inventory_routes.h"
#include "navigation/section_navigator.h"
#include "services/api/inventory_service.h"
#include "services/api/workshop_service.h"
#include "ui/components/cards/generic_item_card_list.h"
#include "ui/components/controls/app_button.h"
#include "ui/screens/inventory/booking_rules.h"
#include "ui/theme/app_theme.h"
#include "utils/constants/error_messages.h"
#include "utils/helpers/app_notifier.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

AddInventoryItemsScreen::AddInventoryItemsScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent)
    : InventoryBatchScreen(std::move(args), parent), m_failureLine(new QLabel(this)) {
    setObjectName(QStringLiteral("addInventoryItemsScreen"));
    cardList()->setEmptyHint(AppLocalizationsResolver::current().inventoryAddHint());
    m_failureLine->setObjectName(QStringLiteral("bookingFailureLine"));
    m_failureLine->setWordWrap(true);
    m_failureLine->setContentsMargins(AppTheme::cardPadding, AppTheme::spacing, AppTheme::cardPadding, 0);
    QPalette palette = m_failureLine->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(AppTheme::error));
    m_failureLine->setPalette(palette);
    m_failureLine->hide();
    // Under the title bar, above the batch.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, m_failureLine);
}

QString AddInventoryItemsScreen::formBaseRoute() const {
    return InventoryRoutes::root;
}

QString AddInventoryItemsScreen::entryKey(const InventoryItem& entry) const {
    return BookingRules::entryKey(entry);
}

InventoryItem AddInventoryItemsScreen::mergeEntries(const InventoryItem& existing,
                                                    const InventoryItem& arriving) const {
    return BookingRules::merge(existing, arriving);
}

qsizetype AddInventoryItemsScreen::unconfirmedEntries() const {
    if (!m_submitting)
        return pendingList().size();
    const QList<std::int64_t> left = BookingRules::quantitiesAfterBooking(pendingList(), m_booking);
    return std::count_if(left.cbegin(), left.cend(), [](std::int64_t quantity) { return quantity > 0; });
}

QCoro::Task<ItemLookup> AddInventoryItemsScreen::checkItemExists(QString code) {
    const QPointer<AddInventoryItemsScreen> self(this);
    const QString inventoryId = args().id.value_or(QString());
    const QString workshopId = args().workshopId.value_or(QString());
    const ItemLookup stored = co_await inventoryService().getItemByUPC(inventoryId, code);
    ItemLookup inWorkshop = ItemLookup::notFound();
    if (self && !stored.isFailed() && !(stored.item && BookingRules::isValidItem(*stored.item)) &&
        !workshopId.isEmpty())
        inWorkshop = co_await workshopService().getItemByUPCInWorkshop(workshopId, code);
    // Unknown here and not asked elsewhere is no proof that the item is new.
    if (stored.isFailed() || inWorkshop.isFailed())
        co_return ItemLookup::failed();
    const std::optional<InventoryItem> entry =
        BookingRules::entryFromLookups(inventoryId, stored.item, inWorkshop.item, 1);
    co_return entry ? ItemLookup::found(*entry) : ItemLookup::notFound();
}

QCoro::Task<> AddInventoryItemsScreen::submitItems() {
    if (!m_submitting)
        afterLookups([this] { book(); });
    co_return;
}

QCoro::Task<> AddInventoryItemsScreen::book() {
    if (m_submitting || pendingList().isEmpty())
        co_return;
    const QPointer<AddInventoryItemsScreen> self(this);
    m_submitting = true;
    m_booking = pendingList();
    cardList()->confirmButton()->setLoading(true);
    const PurchaseOutcome outcome = co_await inventoryService().purchaseItems(args().id.value_or(QString()), m_booking);
    // Gone meanwhile: the journal keeps what it took, a refusal included, for the list of waiting operations.
    if (!self)
        co_return;
    m_submitting = false;
    m_booking.clear();
    cardList()->confirmButton()->setLoading(false);
    keepUnbooked(outcome.booked);
    if (!outcome.success()) {
        showNotBooked(outcome.report);
        co_return;
    }
    m_failureLine->hide();
    if (outcome.report.outcome == DecisionOutcome::kept)
        AppNotifier::showInfo(AppLocalizationsResolver::current().journalKept());
    afterLookups([this] { finishBooking(); });
}

void AddInventoryItemsScreen::finishBooking() {
    // Codes read while the batch was being booked stay for the next Confirm; a form above stays open.
    if (holdsUnconfirmedWork() || !isOnTop())
        return;
    if (SectionNavigator* navigator = SectionNavigator::of(this))
        navigator->maybePop();
}

void AddInventoryItemsScreen::showNotBooked(const DecisionReport& report) {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    if (report.outcome == DecisionOutcome::unrecorded)
        AppNotifier::showError(texts.journalNotWritten());
    else
        AppNotifier::showApiFailure(report, ErrorMessages::actionUpdate(), ErrorMessages::entityItems());
    // Shown: what was refused stays in the batch to be corrected and confirmed again, as a new booking.
    JournalDecision::discardRefused(report);
    m_failureLine->setText(texts.bookingPartlyStored(static_cast<std::int64_t>(pendingList().size())));
    m_failureLine->show();
}

void AddInventoryItemsScreen::keepUnbooked(const QList<InventoryItem>& booked) {
    const QList<std::int64_t> left = BookingRules::quantitiesAfterBooking(pendingList(), booked);
    for (qsizetype i = left.size() - 1; i >= 0; --i) {
        if (left.at(i) <= 0)
            removeFromList(static_cast<int>(i));
        else if (left.at(i) != pendingList().at(i).quantity)
            updateQuantityInList(static_cast<int>(i), left.at(i));
    }
}
