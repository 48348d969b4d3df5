#pragma once
// The client for answers with a binary body (invoice PDFs): same requests and rules as ApiClient, but the payload is
// the raw bytes. Never throws; a 401 also starts the session-expiry handling.

#include "services/clients/binary_api_response.h"
#include "services/clients/http_transport.h"

#include <qcorotask.h>

class BinaryApiClient final {
public:
    static BinaryApiClient& instance();

    // Asks for "application/pdf".
    QCoro::Task<BinaryApiResponse> get(QString path);
    // Asks for "application/json", as the backend expects, although a PDF comes back.
    QCoro::Task<BinaryApiResponse> post(QString path);

    static BinaryApiResponse handleBinaryResponse(const HttpTransport::Answer& answer);

private:
    BinaryApiClient() = default;

    QCoro::Task<BinaryApiResponse> send(QByteArray method, QString path, QByteArray accept);
};
