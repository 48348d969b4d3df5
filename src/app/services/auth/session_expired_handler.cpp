#include "services/auth/session_expired_handler.h"

#include "services/auth/auth_service.h"
#include "utils/constants/error_messages.h"
#include "utils/helpers/app_notifier.h"

namespace {

bool& handlingFlag() {
    static bool handling = false;
    return handling;
}

} // namespace

QCoro::Task<> SessionExpiredHandler::handle() {
    if (handlingFlag())
        co_return;
    handlingFlag() = true;
    try {
        AppNotifier::showError(ErrorMessages::authSessionExpired());
        co_await AuthService::instance().signOut();
    } catch (...) {
        handlingFlag() = false;
        throw;
    }
    handlingFlag() = false;
}

bool SessionExpiredHandler::isHandling() {
    return handlingFlag();
}
