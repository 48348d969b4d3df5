#include "services/clients/api_request.h"

#include "services/clients/backend_settings.h"

#include <QStringList>
#include <QUuid>

#include <algorithm>
#include <stdexcept>

namespace {

// Form style: everything but the unreserved characters is percent-encoded, and a space becomes "+".
QString formEncoded(const QString& text) {
    return QString::fromLatin1(text.toUtf8().toPercentEncoding(" ").replace(' ', '+'));
}

bool hasHeader(const HttpHeaders& headers, const QByteArray& name) {
    return std::any_of(headers.begin(), headers.end(),
                       [&name](const auto& header) { return header.first.compare(name, Qt::CaseInsensitive) == 0; });
}

} // namespace

QUrl ApiRequest::buildUri(const QString& path, const QueryParameters& query) {
    QString url = BackendSettings::baseUrl() + path;
    if (!query.isEmpty()) {
        QStringList pairs;
        for (const auto& [key, value] : query)
            pairs.append(formEncoded(key) + QLatin1Char('=') + formEncoded(value));
        url += QLatin1Char('?') + pairs.join(QLatin1Char('&'));
    }
    const QUrl result(url, QUrl::StrictMode);
    if (!result.isValid())
        throw std::runtime_error(
            QStringLiteral("Invalid request URL %1: %2").arg(url, result.errorString()).toStdString());
    return result;
}

QCoro::Task<HttpHeaders> ApiRequest::buildHeaders(RequestContext& context, QByteArray method, QByteArray accept,
                                                  HttpHeaders extraHeaders) {
    HttpHeaders headers{
        {"Content-Type", "application/json"}, {"Accept", accept}, {"Accept-Language", context.acceptLanguage()}};
    const std::optional<QString> token = co_await context.accessToken();
    if (token && !token->isEmpty())
        headers.append({"Authorization", "Bearer " + token->toUtf8()});
    // The key is part of the request the network layer keeps, so its own resend carries the same one.
    if (changesState(method) && !hasHeader(extraHeaders, idempotencyKeyHeader))
        headers.append({idempotencyKeyHeader, newIdempotencyKey()});
    headers.append(extraHeaders);
    co_return headers;
}

QCoro::Task<HttpTransport::Answer> ApiRequest::sendRenewing(RequestContext& context, QByteArray method, QUrl url,
                                                            HttpHeaders headers, std::optional<QByteArray> body,
                                                            HttpTransport::Wait wait) {
    HttpTransport::Answer answer = co_await HttpTransport::send(method, url, headers, body, wait);
    if (answer.statusCode != 401)
        co_return answer;
    // The token may only look valid here, when the backend's clock is ahead of this one.
    const std::optional<QString> renewed = co_await context.renewAccessToken();
    if (renewed && !renewed->isEmpty()) {
        headers.removeIf(
            [](const auto& header) { return header.first.compare("Authorization", Qt::CaseInsensitive) == 0; });
        headers.append({"Authorization", "Bearer " + renewed->toUtf8()});
        answer = co_await HttpTransport::send(method, url, headers, body, wait);
    }
    if (answer.statusCode == 401)
        context.sessionRejected();
    co_return answer;
}

bool ApiRequest::changesState(const QByteArray& method) {
    return method == "POST" || method == "PATCH" || method == "PUT" || method == "DELETE";
}

QByteArray ApiRequest::newIdempotencyKey() {
    return QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
}
