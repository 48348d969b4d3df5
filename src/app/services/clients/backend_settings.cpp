#include "services/clients/backend_settings.h"

#include <QHostAddress>
#include <QUrl>

namespace {

const QString kApiPath = QStringLiteral("/api/v1");

std::optional<QString>& configured() {
    static std::optional<QString> url;
    return url;
}

bool isLoopback(const QString& host) {
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

QString BackendSettings::baseUrl() {
    return configured().value_or(QStringLiteral(TALLYVANE_DEFAULT_SERVER));
}

std::optional<QString> BackendSettings::validate(const QString& url) {
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.isRelative() || parsed.host().isEmpty())
        return QStringLiteral("The server URL must be absolute with a host name, for example "
                              "https://pos.example.com/api/v1 (got \"%1\")")
            .arg(url);
    const QString scheme = parsed.scheme().toLower();
    if (scheme == QStringLiteral("http") && !isLoopback(parsed.host()))
        return QStringLiteral("The server URL \"%1\" uses http, which is allowed only for a server on this computer "
                              "(localhost, 127.0.0.0/8, ::1); use https")
            .arg(url);
    if (scheme != QStringLiteral("https") && scheme != QStringLiteral("http"))
        return QStringLiteral("The server URL \"%1\" must use https").arg(url);
    if (parsed.hasQuery() || parsed.hasFragment())
        return QStringLiteral("The server URL \"%1\" must not carry a query or a fragment").arg(url);
    if (!parsed.path().endsWith(kApiPath))
        return QStringLiteral("The server URL \"%1\" must end with %2").arg(url, kApiPath);
    return std::nullopt;
}

std::optional<QString> BackendSettings::setBaseUrl(const QString& url) {
    auto error = validate(url);
    if (!error)
        configured() = url;
    return error;
}

void BackendSettings::resetToDefault() {
    configured().reset();
}
