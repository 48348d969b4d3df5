#include "session/user_manager.h"

#include "platform/platform_services.h"
#include "platform/secure_store.h"

namespace {
const QString kUserId = QStringLiteral("user_id");
} // namespace

QCoro::Task<> UserManager::storeUserId(QString id) {
    return PlatformServices::secureStore().write(kUserId, id);
}

QCoro::Task<std::optional<QString>> UserManager::getUserId() {
    return PlatformServices::secureStore().read(kUserId);
}

QCoro::Task<> UserManager::clearUserId() {
    return PlatformServices::secureStore().remove(kUserId);
}
