#include "session/auth_api_client.h"

#include "services/clients/backend_settings.h"
#include "services/clients/http_transport.h"
#include "services/clients/response_text.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

AuthApiClient& AuthApiClient::instance() {
    static AuthApiClient client;
    return client;
}

QString AuthApiClient::baseUrl() const {
    return BackendSettings::baseUrl();
}

QCoro::Task<AuthApiClient::Answer> AuthApiClient::login(QString email, QString password) {
    const nlohmann::ordered_json body{{"email", email.toStdString()}, {"password", password.toStdString()}};
    return send("POST", QStringLiteral("/auth/login"), QByteArray::fromStdString(body.dump()), std::nullopt);
}

QCoro::Task<AuthApiClient::Answer> AuthApiClient::refresh(QString refreshToken) {
    const nlohmann::ordered_json body{{"refreshToken", refreshToken.toStdString()}};
    return send("POST", QStringLiteral("/auth/refresh"), QByteArray::fromStdString(body.dump()), std::nullopt);
}

QCoro::Task<AuthApiClient::Answer> AuthApiClient::logout(QString accessToken) {
    return send("POST", QStringLiteral("/auth/logout"), QByteArray(), accessToken);
}

QCoro::Task<AuthApiClient::Answer> AuthApiClient::logoutOthers(QString accessToken) {
    return send("POST", QStringLiteral("/auth/logout-others"), QByteArray(), accessToken);
}

QCoro::Task<AuthApiClient::Answer> AuthApiClient::me(QString accessToken) {
    return send("GET", QStringLiteral("/auth/me"), std::nullopt, accessToken);
}

QCoro::Task<AuthApiClient::Answer> AuthApiClient::send(QByteArray method, QString path, std::optional<QByteArray> body,
                                                       std::optional<QString> accessToken) {
    const QUrl url(baseUrl() + path, QUrl::StrictMode);
    if (!url.isValid())
        throw std::runtime_error(QStringLiteral("Invalid request URL %1").arg(url.toString()).toStdString());
    HttpHeaders headers{{"Content-Type", "application/json"}, {"Accept", "application/json"}};
    if (accessToken)
        headers.append({"Authorization", "Bearer " + accessToken->toUtf8()});
    const HttpTransport::Answer answer = co_await HttpTransport::send(method, url, headers, body);
    co_return Answer{answer.statusCode, ResponseText::decode(answer.body, answer.contentType)};
}
