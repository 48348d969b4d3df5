#pragma once
// What the JSON and binary clients put on every request: the URL under the backend base URL with a form-encoded
// query, and the standard headers with the language and the bearer token.

#include "services/clients/http_transport.h"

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

    // Throws std::runtime_error when the result is not a valid URL.
    static QUrl buildUri(const QString& path, const QueryParameters& query = {});
    // Asks for the access token, which may refresh it first; a store failure reaches the caller.
    static QCoro::Task<HttpHeaders> buildHeaders(QByteArray accept);
};
