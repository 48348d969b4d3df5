#include "session/account_config_manager.h"

#include "platform/platform_services.h"
#include "platform/secure_store.h"

namespace {

const QString kWorkshopId = QStringLiteral("selected_workshop_id");
const QString kWorkshopName = QStringLiteral("selected_workshop_name");
const QString kCurrency = QStringLiteral("selected_currency");
const QString kInventoryPrefix = QStringLiteral("selected_inventory_id_");

} // namespace

QCoro::Task<> AccountConfigManager::storeSelectedWorkshop(QString id, QString name, QString currency) {
    SecureStore& store = PlatformServices::secureStore();
    co_await store.write(kWorkshopId, id);
    co_await store.write(kWorkshopName, name);
    co_await store.write(kCurrency, currency);
}

QCoro::Task<StoredWorkshop> AccountConfigManager::getSelectedWorkshop() {
    SecureStore& store = PlatformServices::secureStore();
    StoredWorkshop stored;
    stored.id = co_await store.read(kWorkshopId);
    stored.name = co_await store.read(kWorkshopName);
    stored.currency = co_await store.read(kCurrency);
    co_return stored;
}

QCoro::Task<> AccountConfigManager::clearSelectedWorkshop() {
    SecureStore& store = PlatformServices::secureStore();
    co_await store.remove(kWorkshopId);
    co_await store.remove(kWorkshopName);
    co_await store.remove(kCurrency);
}

QCoro::Task<> AccountConfigManager::storeSelectedInventoryId(QString workshopId, QString inventoryId) {
    return PlatformServices::secureStore().write(inventoryKeyForWorkshop(workshopId), inventoryId);
}

QCoro::Task<std::optional<QString>> AccountConfigManager::getSelectedInventoryId(QString workshopId) {
    return PlatformServices::secureStore().read(inventoryKeyForWorkshop(workshopId));
}

QCoro::Task<> AccountConfigManager::clearSelectedInventoryId(QString workshopId) {
    return PlatformServices::secureStore().remove(inventoryKeyForWorkshop(workshopId));
}

QString AccountConfigManager::inventoryKeyForWorkshop(const QString& workshopId) {
    return kInventoryPrefix + workshopId;
}
