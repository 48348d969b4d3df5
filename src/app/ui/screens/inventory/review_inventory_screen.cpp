#include "ui/screens/inventory/review_inventory_screen.h"

#include "l10n/app_localizations_resolver.h"
#include "navigation/inventory_routes.h"
#include "navigation/section_navigator.h"
#include "services/api/inventory_service.h"
#include "ui/screens/inventory/counting_rules.h"
#include "utils/helpers/app_notifier.h"

ReviewInventoryScreen::ReviewInventoryScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent)
    : InventoryBatchScreen(std::move(args), parent) {
    setObjectName(QStringLiteral("reviewInventoryScreen"));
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

QCoro::Task<std::optional<InventoryItem>> ReviewInventoryScreen::checkItemExists(QString code) {
    const std::optional<InventoryItem> stored =
        co_await inventoryService().getItemByUPC(args().id.value_or(QString()), code);
    if (!stored)
        co_return std::nullopt;
    co_return CountingRules::entryFromStored(*stored, 1);
}

QCoro::Task<> ReviewInventoryScreen::submitItems() {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    if (pendingList().isEmpty()) {
        AppNotifier::showError(texts.reviewNothingSelected());
        co_return;
    }
    SectionNavigator* navigator = SectionNavigator::of(this);
    if (!navigator)
        co_return;
    auto differences = std::make_shared<ReviewDifferencesArgs>(texts.differencesTitle());
    differences->inventoryId = args().id.value_or(QString());
    differences->reviewedItems = pendingList();
    navigator->push(InventoryRoutes::differences, std::move(differences));
}
