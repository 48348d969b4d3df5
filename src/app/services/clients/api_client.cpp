#include "services/clients/api_client.h"

#include "services/clients/error_answer.h"
#include "services/clients/request_context.h"
#include "services/clients/response_text.h"

ApiClient& ApiClient::instance() {
    static ApiClient client;
    return client;
}

QCoro::Task<ApiResponse> ApiClient::get(QString path, QueryParameters queryParameters) {
    return send("GET", std::move(path), std::nullopt, std::move(queryParameters), {});
}

QCoro::Task<ApiResponse> ApiClient::post(QString path, std::optional<nlohmann::ordered_json> body,
                                         QueryParameters queryParameters, HttpHeaders extraHeaders) {
    return send("POST", std::move(path), std::move(body), std::move(queryParameters), std::move(extraHeaders));
}

QCoro::Task<ApiResponse> ApiClient::patch(QString path, nlohmann::ordered_json body, HttpHeaders extraHeaders) {
    return send("PATCH", std::move(path), std::move(body), {}, std::move(extraHeaders));
}

QCoro::Task<ApiResponse> ApiClient::sendRaw(QByteArray method, QString path, QByteArray body,
                                            HttpHeaders extraHeaders) {
    QString error;
    try {
        const QUrl url = ApiRequest::buildUri(path);
        co_return co_await sendBytes(std::move(method), url, std::move(body), std::move(extraHeaders));
    } catch (const std::exception& failure) {
        error = QString::fromUtf8(failure.what());
    }
    co_return ApiResponse::failure(error);
}

QCoro::Task<ApiResponse> ApiClient::send(QByteArray method, QString path, std::optional<nlohmann::ordered_json> body,
                                         QueryParameters queryParameters, HttpHeaders extraHeaders) {
    QString error;
    try {
        const QUrl url = ApiRequest::buildUri(path, queryParameters);
        // A POST without body still says so with an empty one (Content-Length: 0).
        std::optional<QByteArray> bytes;
        if (body)
            bytes = QByteArray::fromStdString(body->dump());
        else if (method != "GET")
            bytes = QByteArray();
        co_return co_await sendBytes(std::move(method), url, std::move(bytes), std::move(extraHeaders));
    } catch (const std::exception& failure) {
        error = QString::fromUtf8(failure.what());
    }
    co_return ApiResponse::failure(error);
}

QCoro::Task<ApiResponse> ApiClient::sendBytes(QByteArray method, QUrl url, std::optional<QByteArray> bytes,
                                              HttpHeaders extraHeaders) {
    RequestContext& context = RequestContext::current();
    HttpHeaders headers =
        co_await ApiRequest::buildHeaders(context, method, "application/json", std::move(extraHeaders));
    const HttpTransport::Answer answer =
        co_await ApiRequest::sendRenewing(context, std::move(method), url, std::move(headers), std::move(bytes));
    co_return handleResponse(answer);
}

ApiResponse ApiClient::handleResponse(const HttpTransport::Answer& answer) {
    if (answer.statusCode >= 200 && answer.statusCode <= 299) {
        const QString text = ResponseText::decode(answer.body, answer.contentType);
        if (text.isEmpty())
            return ApiResponse::ok(std::nullopt, answer.statusCode);
        nlohmann::json parsed = nlohmann::json::parse(text.toStdString(), nullptr, false);
        if (parsed.is_discarded())
            return ApiResponse::ok(std::nullopt, answer.statusCode);
        return ApiResponse::ok(std::move(parsed), answer.statusCode);
    }
    const QString text = ResponseText::decode(answer.body, answer.contentType);
    ApiResponse failure = ApiResponse::failure(ErrorAnswer::message(answer.statusCode, text), answer.statusCode);
    failure.retryLater = !answer.retryAfter.isEmpty();
    return failure;
}
