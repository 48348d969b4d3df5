#include "session/token_manager.h"

#include "platform/platform_services.h"
#include "platform/secure_store.h"
#include "session/auth_api_client.h"
#include "session/single_flight.h"

#include <QByteArray>
#include <QStringDecoder>

#include <nlohmann/json.hpp>

namespace {

const QString kAccessToken = QStringLiteral("access_token");
const QString kRefreshToken = QStringLiteral("refresh_token");
constexpr qint64 kRefreshMarginMs = 300 * 1000;
// The instants a date can hold: 100,000,000 days either side of 1970.
constexpr qint64 kLatestExpSeconds = 8'640'000'000'000;

TokenManager::Clock& clockSlot() {
    static TokenManager::Clock clock;
    return clock;
}

QDateTime now() {
    return clockSlot() ? clockSlot()() : QDateTime::currentDateTimeUtc();
}

SingleFlight<std::optional<QString>>& refreshFlight() {
    static SingleFlight<std::optional<QString>> flight;
    return flight;
}

std::optional<nlohmann::json> payloadOf(const QString& token) {
    const QStringList parts = token.split(QLatin1Char('.'));
    if (parts.size() != 3)
        return std::nullopt;
    QByteArray encoded = parts.at(1).toLatin1();
    if (encoded.size() % 4 == 1)
        return std::nullopt;
    while (encoded.size() % 4 != 0)
        encoded.append('=');
    const auto decoded = QByteArray::fromBase64Encoding(encoded, QByteArray::Base64UrlEncoding |
                                                                     QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(*decoded);
    if (utf8.hasError())
        return std::nullopt;
    nlohmann::json payload = nlohmann::json::parse(text.toStdString(), nullptr, false);
    if (payload.is_discarded() || !payload.is_object())
        return std::nullopt;
    return payload;
}

std::optional<QString> nonEmptyString(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string() || found->get<std::string>().empty())
        return std::nullopt;
    return QString::fromStdString(found->get<std::string>());
}

QCoro::Task<std::optional<QString>> refreshOnce() {
    const std::optional<QString> refreshToken = co_await PlatformServices::secureStore().read(kRefreshToken);
    if (!refreshToken || refreshToken->isEmpty())
        co_return std::nullopt;
    try {
        const AuthApiClient::Answer answer = co_await AuthApiClient::instance().refresh(*refreshToken);
        if (answer.statusCode < 200 || answer.statusCode > 299)
            co_return std::nullopt;
        const nlohmann::json body = nlohmann::json::parse(answer.body.toStdString(), nullptr, false);
        if (!body.is_object())
            co_return std::nullopt;
        const auto accessToken = nonEmptyString(body, "accessToken");
        const auto rotated = nonEmptyString(body, "refreshToken");
        if (!accessToken || !rotated)
            co_return std::nullopt;
        co_await TokenManager::storeTokens(*accessToken, *rotated);
        co_return accessToken;
    } catch (const std::exception&) {
        // No network, or the store refused the new pair: keep using the old token; a 401 will follow.
    }
    co_return std::nullopt;
}

} // namespace

QCoro::Task<std::optional<QString>> TokenManager::getAccessToken() {
    SecureStore& store = PlatformServices::secureStore();
    try {
        const std::optional<QString> token = co_await store.read(kAccessToken);
        if (!isTokenExpiredOrNearExpiry(token))
            co_return token;
        const std::optional<QString> refreshed = co_await refreshAccessToken();
        if (refreshed && !refreshed->isEmpty())
            co_return refreshed;
        co_return token;
    } catch (const std::exception&) {
        // Fall through to one more plain read; its failure is the caller's.
    }
    co_return co_await store.read(kAccessToken);
}

QCoro::Task<> TokenManager::storeTokens(QString accessToken, QString refreshToken) {
    SecureStore& store = PlatformServices::secureStore();
    co_await store.write(kAccessToken, accessToken);
    co_await store.write(kRefreshToken, refreshToken);
}

QCoro::Task<> TokenManager::clearTokens() {
    SecureStore& store = PlatformServices::secureStore();
    co_await store.remove(kAccessToken);
    co_await store.remove(kRefreshToken);
}

bool TokenManager::isTokenExpiredOrNearExpiry(const std::optional<QString>& token) {
    if (!token || token->isEmpty())
        return true;
    const std::optional<nlohmann::json> payload = payloadOf(*token);
    if (!payload)
        return true;
    const auto exp = payload->find("exp");
    if (exp == payload->end() || !exp->is_number_integer())
        return true;
    if (exp->is_number_unsigned() && exp->get<std::uint64_t>() > static_cast<std::uint64_t>(kLatestExpSeconds))
        return true;
    const qint64 seconds = exp->get<qint64>();
    if (seconds > kLatestExpSeconds || seconds < -kLatestExpSeconds)
        return true;
    return seconds * 1000 < now().toMSecsSinceEpoch() + kRefreshMarginMs;
}

QCoro::Task<std::optional<QString>> TokenManager::refreshAccessToken() {
    return refreshFlight().run(refreshOnce);
}

void TokenManager::setClock(Clock clock) {
    clockSlot() = std::move(clock);
}
