#pragma once
// The JSON client every domain service calls: builds the request, sends it with the standard headers and the bearer
// token, and turns every outcome into an ApiResponse. Never throws; a 401 is also passed on to the request context.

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

    // The envelope of an answer that arrived. Throws when a body is not valid text in its charset.
    static ApiResponse handleResponse(const HttpTransport::Answer& answer);

private:
    ApiClient() = default;

    QCoro::Task<ApiResponse> send(QByteArray method, QString path, std::optional<nlohmann::ordered_json> body,
                                  QueryParameters queryParameters, HttpHeaders extraHeaders);
};
