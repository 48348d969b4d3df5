#pragma once
// What a request to the backend needs from the signed-in session, handed to the clients by whoever starts the
// application: the language to answer in, the bearer token, and whom to tell when the backend rejects the session.
// The clients know nothing else of the session or the state objects.

#include <QByteArray>
#include <QString>

#include <qcorotask.h>

#include <optional>

class RequestContext {
public:
    virtual ~RequestContext() = default;

    // The Accept-Language tag, e.g. "es-ES".
    virtual QByteArray acceptLanguage() const = 0;
    // None when no token can be had; may refresh it first.
    virtual QCoro::Task<std::optional<QString>> accessToken() = 0;
    // The backend refused the access token although it looked valid here (its clock may be ahead): a new one, or
    // none when the session can not be renewed.
    virtual QCoro::Task<std::optional<QString>> renewAccessToken() = 0;
    // The backend answered 401 even to a renewed token: the session has ended.
    virtual void sessionRejected() = 0;

    // The context every client request uses; the caller keeps ownership. Null uninstalls it.
    static void install(RequestContext* context);
    // Throws std::runtime_error when none is installed.
    static RequestContext& current();
};
