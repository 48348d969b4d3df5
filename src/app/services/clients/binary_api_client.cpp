#include "services/clients/binary_api_client.h"

#include "services/clients/api_request.h"
#include "services/clients/error_answer.h"
#include "services/clients/request_context.h"
#include "services/clients/response_text.h"

#include <qcorotimer.h>

#include <algorithm>
#include <chrono>

namespace {

constexpr int kDocumentAttempts = 3;
constexpr int kLongestRetryWaitSeconds = 10;

// The backend goes on rendering a document it could not give in time and keeps it for the next request: the wait it
// names, within bounds, or none when this is not such an answer.
std::optional<std::chrono::seconds> renderWait(const HttpTransport::Answer& answer) {
    if (answer.statusCode != 503)
        return std::nullopt;
    bool ok = false;
    const int seconds = QString::fromLatin1(answer.retryAfter).trimmed().toInt(&ok);
    if (!ok || seconds < 0)
        return std::nullopt;
    return std::chrono::seconds(std::clamp(seconds, 1, kLongestRetryWaitSeconds));
}

} // namespace

BinaryApiClient& BinaryApiClient::instance() {
    static BinaryApiClient client;
    return client;
}

QCoro::Task<BinaryApiResponse> BinaryApiClient::get(QString path) {
    return send("GET", std::move(path), "application/pdf", {});
}

QCoro::Task<BinaryApiResponse> BinaryApiClient::post(QString path, HttpHeaders extraHeaders) {
    return send("POST", std::move(path), "application/json", std::move(extraHeaders));
}

QCoro::Task<BinaryApiResponse> BinaryApiClient::send(QByteArray method, QString path, QByteArray accept,
                                                     HttpHeaders extraHeaders) {
    QString error;
    try {
        const QUrl url = ApiRequest::buildUri(path);
        RequestContext& context = RequestContext::current();
        const HttpHeaders headers = co_await ApiRequest::buildHeaders(context, method, accept, std::move(extraHeaders));
        const std::optional<QByteArray> body = method == "GET" ? std::nullopt : std::optional<QByteArray>(QByteArray());
        HttpTransport::Answer answer =
            co_await ApiRequest::sendRenewing(context, method, url, headers, body, HttpTransport::Wait::Document);
        for (int attempt = 1; attempt < kDocumentAttempts; ++attempt) {
            const std::optional<std::chrono::seconds> wait = renderWait(answer);
            if (!wait)
                break;
            co_await QCoro::sleepFor(*wait);
            answer =
                co_await ApiRequest::sendRenewing(context, method, url, headers, body, HttpTransport::Wait::Document);
        }
        co_return handleBinaryResponse(answer);
    } catch (const std::exception& failure) {
        error = QString::fromUtf8(failure.what());
    }
    co_return BinaryApiResponse::failure(error);
}

BinaryApiResponse BinaryApiClient::handleBinaryResponse(const HttpTransport::Answer& answer) {
    if (answer.statusCode >= 200 && answer.statusCode <= 299)
        return BinaryApiResponse::ok(answer.body, answer.statusCode);
    const QString text = ResponseText::decode(answer.body, answer.contentType);
    return BinaryApiResponse::failure(ErrorAnswer::message(answer.statusCode, text, ErrorAnswer::Body::objectOnly),
                                      answer.statusCode);
}
