#pragma once
// The client for answers with a binary body (invoice PDFs): same requests and rules as ApiClient, but the payload is
// the raw bytes, and a PDF may take longer to come. A document the backend is still rendering (503 with Retry-After)
// is asked for again after the wait it names, twice at most, with the same request. Never throws; a 401 is also passed
// on to the request context.

#include "services/clients/binary_api_response.h"
#include "services/clients/http_transport.h"

#include <qcorotask.h>

class BinaryApiClient final {
public:
    static BinaryApiClient& instance();

    // Asks for "application/pdf".
    QCoro::Task<BinaryApiResponse> get(QString path);
    // Asks for "application/json", as the backend expects, although a PDF comes back. `extraHeaders` as for
    // ApiClient::post.
    QCoro::Task<BinaryApiResponse> post(QString path, HttpHeaders extraHeaders = {});

    static BinaryApiResponse handleBinaryResponse(const HttpTransport::Answer& answer);

private:
    BinaryApiClient() = default;

    QCoro::Task<BinaryApiResponse> send(QByteArray method, QString path, QByteArray accept, HttpHeaders extraHeaders);
};
