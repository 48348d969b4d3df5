#pragma once
// The JSON client every domain service calls: builds the request, sends it with the standard headers and the bearer
// token, and turns every outcome into an ApiResponse. Never throws. A 401 renews the access token once and repeats
// the request; only a 401 to the renewed token is passed on to the request context as an ended session.

#include "services/clients/api_request.h"
#include "services/clients/api_response.h"
#include "services/clients/http_transport.h"

#include <nlohmann/json.hpp>

#include <qcorotask.h>

#include <optional>

class ApiClient final {
public:
    static ApiClient& instance();

    QCoro::Task<ApiResponse> get(QString path, QueryParameters queryParameters = {});
    // `extraHeaders` go out beside the standard ones. An Idempotency-Key among them replaces the new one each call
    // gets, so that retries of one operation share it.
    QCoro::Task<ApiResponse> post(QString path, std::optional<nlohmann::ordered_json> body = std::nullopt,
                                  QueryParameters queryParameters = {}, HttpHeaders extraHeaders = {});
    QCoro::Task<ApiResponse> patch(QString path, nlohmann::ordered_json body, HttpHeaders extraHeaders = {});
    // A body already written, as the till's journal keeps it; `path` may carry its query.
    QCoro::Task<ApiResponse> sendRaw(QByteArray method, QString path, QByteArray body, HttpHeaders extraHeaders);

    // The envelope of an answer that arrived. Throws when a body is not valid text in its charset.
    static ApiResponse handleResponse(const HttpTransport::Answer& answer);

private:
    ApiClient() = default;

    QCoro::Task<ApiResponse> send(QByteArray method, QString path, std::optional<nlohmann::ordered_json> body,
                                  QueryParameters queryParameters, HttpHeaders extraHeaders);
    QCoro::Task<ApiResponse> sendBytes(QByteArray method, QUrl url, std::optional<QByteArray> bytes,
                                       HttpHeaders extraHeaders);
};
