#include "services/clients/http_transport.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <qcoronetworkreply.h>

#include <memory>

namespace {

QNetworkAccessManager& manager() {
    static QPointer<QNetworkAccessManager> shared;
    if (!shared)
        shared = new QNetworkAccessManager(QCoreApplication::instance());
    return *shared;
}

HttpTransport::TimeLimits& timeLimits() {
    static HttpTransport::TimeLimits limits;
    return limits;
}

QNetworkRequest buildRequest(const QUrl& url, const HttpHeaders& headers) {
    QNetworkRequest request(url);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    // Every request stands alone: its own HTTP/1.1 connection, closed after the answer, no cookies carried over.
    request.setRawHeader("Connection", "close");
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // The bearer token must never follow a redirect to another host.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    return request;
}

} // namespace

QCoro::Task<HttpTransport::Answer> HttpTransport::send(QByteArray method, QUrl url, HttpHeaders headers,
                                                       std::optional<QByteArray> body, Wait wait) {
    const QNetworkRequest request = buildRequest(url, headers);
    QNetworkReply* sent =
        body ? manager().sendCustomRequest(request, method, *body) : manager().sendCustomRequest(request, method);
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(sent,
                                                                         [](QNetworkReply* r) { r->deleteLater(); });
    // A connection that neither answers nor fails (a router dropping packets) must not keep the caller waiting.
    const std::chrono::milliseconds limit = wait == Wait::Document ? timeLimits().document : timeLimits().standard;
    auto timedOut = std::make_shared<bool>(false);
    QTimer::singleShot(limit, sent, [sent, timedOut] {
        *timedOut = true;
        sent->abort();
    });
    co_await reply.get();

    if (*timedOut)
        throw TransportError(QStringLiteral("No answer from the backend within %1 s")
                                 .arg(std::chrono::duration_cast<std::chrono::seconds>(limit).count())
                                 .toStdString());
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw TransportError(reply->errorString().toStdString());
    co_return Answer{status.toInt(), reply->rawHeader("Content-Type"), reply->readAll(),
                     reply->rawHeader("Retry-After")};
}

void HttpTransport::setTimeLimits(TimeLimits limits) {
    timeLimits() = limits;
}
