#include "state/session_request_context.h"

#include "services/auth/session_expired_handler.h"
#include "session/token_manager.h"
#include "state/locale_state.h"

QByteArray SessionRequestContext::acceptLanguage() const {
    return LocaleState::acceptLanguageTag().toUtf8();
}

QCoro::Task<std::optional<QString>> SessionRequestContext::accessToken() {
    return TokenManager::getAccessToken();
}

QCoro::Task<std::optional<QString>> SessionRequestContext::renewAccessToken() {
    return TokenManager::refreshAccessToken();
}

void SessionRequestContext::sessionRejected() {
    // The sign-out runs on by itself; the answer goes back to its caller meanwhile.
    SessionExpiredHandler::handle();
}

void SessionRequestContext::install() {
    static SessionRequestContext context;
    RequestContext::install(&context);
}
