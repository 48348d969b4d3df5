#include "services/clients/api_request.h"

#include "services/clients/backend_settings.h"
#include "session/token_manager.h"
#include "state/locale_state.h"

#include <QStringList>

#include <stdexcept>

namespace {

// Form style: everything but the unreserved characters is percent-encoded, and a space becomes "+".
QString formEncoded(const QString& text) {
    return QString::fromLatin1(text.toUtf8().toPercentEncoding(" ").replace(' ', '+'));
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

QCoro::Task<HttpHeaders> ApiRequest::buildHeaders(QByteArray accept) {
    HttpHeaders headers{{"Content-Type", "application/json"},
                        {"Accept", accept},
                        {"Accept-Language", LocaleState::acceptLanguageTag().toUtf8()}};
    const std::optional<QString> token = co_await TokenManager::getAccessToken();
    if (token && !token->isEmpty())
        headers.append({"Authorization", "Bearer " + token->toUtf8()});
    co_return headers;
}
