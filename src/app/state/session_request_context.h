#pragma once
// The request context of the running application: the chosen language, the stored access token (refreshed when it
// is about to expire) and, on a 401, the session-expiry handling.

#include "services/clients/request_context.h"

class SessionRequestContext final : public RequestContext {
public:
    QByteArray acceptLanguage() const override;
    QCoro::Task<std::optional<QString>> accessToken() override;
    QCoro::Task<std::optional<QString>> renewAccessToken() override;
    void sessionRejected() override;

    // Installs the one context of the run for every client request.
    static void install();
};
