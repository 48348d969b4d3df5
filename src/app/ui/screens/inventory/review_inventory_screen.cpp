#include "ui/screens/inventory/review_inventory_screen.h"

#include "l10n/app_localizations_resolver.h"
#include "navigation/inventory_routes.h"
#include "navigation/section_navigator.h"
#include "services/api/inventory_service.h"
#include "ui/components/cards/generic_item_card_list.h"
#include "ui/screens/inventory/counting_rules.h"
#include "utils/helpers/app_notifier.h"

ReviewInventoryScreen::ReviewInventoryScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent)
    : InventoryBatchScreen(std::move(args), parent) {
    setObjectName(QStringLiteral("reviewInventoryScreen"));
    cardList()->setEmptyHint(AppLocalizationsResolver::current().inventoryCountHint());
}

QString ReviewInventoryScreen::formBaseRoute() const {
    return InventoryRoutes::review;
}

QString ReviewInventoryScreen::confirmLabel() const {
    return AppLocalizationsResolver::current().reviewConfirmLabel();
}

QString ReviewInventoryScreen::entryKey(const InventoryItem& entry) const {
    return CountingRules::entryKey(entry);
}

InventoryItem ReviewInventoryScreen::mergeEntries(const InventoryItem& existing, const InventoryItem& arriving) const {
    return CountingRules::merge(existing, arriving);
}

QCoro::Task<ItemLookup> ReviewInventoryScreen::checkItemExists(QString code) {
    const ItemLookup stored = co_await inventoryService().getItemByUPC(args().id.value_or(QString()), code);
    if (!stored.isFound())
        co_return stored;
    co_return ItemLookup::found(CountingRules::entryFromStored(*stored.item, 1));
}

QCoro::Task<> ReviewInventoryScreen::submitItems() {
    afterLookups([this] { compare(); });
    co_return;
}

void ReviewInventoryScreen::compare() {
    // A code waiting for its form, or held after a failed lookup, belongs to the count: the form opens, or the
    // failure has been told, and the comparison waits for the next press.
    if (!readsSettled())
        return;
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    if (pendingList().isEmpty()) {
        AppNotifier::showError(texts.reviewNothingSelected());
        return;
    }
    SectionNavigator* navigator = SectionNavigator::of(this);
    if (!navigator)
        return;
    auto differences = std::make_shared<ReviewDifferencesArgs>(texts.differencesTitle());
    differences->inventoryId = args().id.value_or(QString());
    differences->reviewedItems = pendingList();
    navigator->push(InventoryRoutes::differences, std::move(differences));
}
