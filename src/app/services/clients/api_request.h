#pragma once
// What the JSON and binary clients put on every request: the URL under the backend base URL with a form-encoded
// query, and the standard headers with the language and the bearer token from the request context. A request that
// changes something carries an Idempotency-Key, so that the network layer's resend of it is applied only once.

#include "services/clients/http_transport.h"
#include "services/clients/request_context.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <qcorotask.h>

// Query keys and values in the caller's order.
using QueryParameters = QList<QPair<QString, QString>>;

class ApiRequest final {
public:
    ApiRequest() = delete;

    static inline const QByteArray idempotencyKeyHeader = "Idempotency-Key";

    // Throws std::runtime_error when the result is not a valid URL.
    static QUrl buildUri(const QString& path, const QueryParameters& query = {});
    // The standard headers, then `extraHeaders`. For POST, PATCH, PUT and DELETE the caller's Idempotency-Key among
    // `extraHeaders` is kept (to repeat one operation across attempts), otherwise a new one is added. Asks the context
    // for the access token, which may refresh it first; a store failure reaches the caller.
    static QCoro::Task<HttpHeaders> buildHeaders(RequestContext& context, QByteArray method, QByteArray accept,
                                                 HttpHeaders extraHeaders = {});
    // Sends with `headers`; a 401 renews the access token once and repeats the request, the same key included, and
    // only a 401 to the renewed token tells the context that the session has ended. Throws TransportError.
    static QCoro::Task<HttpTransport::Answer> sendRenewing(RequestContext& context, QByteArray method, QUrl url,
                                                           HttpHeaders headers, std::optional<QByteArray> body,
                                                           HttpTransport::Wait wait = HttpTransport::Wait::Standard);
    static bool changesState(const QByteArray& method);
    // A fresh random key (a version 4 UUID).
    static QByteArray newIdempotencyKey();
};
