#include "services/auth/auth_service.h"

#include "l10n/app_localizations_resolver.h"
#include "services/auth/session_expired_handler.h"
#include "services/clients/error_answer.h"
#include "session/auth_api_client.h"
#include "session/token_manager.h"
#include "session/user_manager.h"
#include "utils/constants/error_messages.h"
#include "utils/helpers/app_notifier.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {

// An answer that is not a session; the user is shown "Exception: {message}".
class SignInRefused final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void showSignInFailure(const QString& detail) {
    AppNotifier::showError(
        ErrorMessages::errorGeneric(ErrorMessages::actionSignIn(), ErrorMessages::entityUser(), detail));
}

bool isSuccess(int statusCode) {
    return statusCode >= 200 && statusCode <= 299;
}

std::optional<AppAuthUser> userOf(const QString& body) {
    const nlohmann::json parsed = nlohmann::json::parse(body.toStdString(), nullptr, false);
    if (!parsed.is_object())
        return std::nullopt;
    const auto user = parsed.find("user");
    if (user == parsed.end() || !user->is_object())
        return std::nullopt;
    const auto id = user->find("id");
    const auto email = user->find("email");
    if (id == user->end() || !id->is_string() || email == user->end() || !email->is_string())
        return std::nullopt;
    return AppAuthUser{QString::fromStdString(id->get<std::string>()),
                       QString::fromStdString(email->get<std::string>())};
}

std::optional<qint64> endedSessionsOf(const QString& body) {
    const nlohmann::json parsed = nlohmann::json::parse(body.toStdString(), nullptr, false);
    if (!parsed.is_object())
        return std::nullopt;
    const auto ended = parsed.find("endedSessions");
    if (ended == parsed.end() || !ended->is_number_integer() || ended->get<qint64>() < 0)
        return std::nullopt;
    return ended->get<qint64>();
}

} // namespace

AuthService& AuthService::instance() {
    static auto* service = new AuthService;
    return *service;
}

QCoro::Task<> AuthService::signInWithEmail(QString email, QString password) {
    QString detail;
    try {
        const AuthApiClient::Answer answer = co_await AuthApiClient::instance().login(email, password);
        // A refusal is said in the user's words, never as the server's raw body.
        if (!isSuccess(answer.statusCode)) {
            showSignInFailure(ErrorAnswer::message(answer.statusCode, answer.body));
            co_return;
        }
        const nlohmann::json body = nlohmann::json::parse(answer.body.toStdString(), nullptr, false);
        if (!body.is_object())
            throw std::runtime_error(ErrorMessages::errorJson().toStdString());
        const std::optional<AppAuthSession> session = parseSession(body);
        if (!session)
            throw SignInRefused("Invalid auth response");
        co_await TokenManager::storeTokens(session->accessToken, session->refreshToken);
        co_await UserManager::storeUserId(session->user.id);
        emit authStateChanged({AuthChangeEvent::signedIn, session});
        co_return;
    } catch (const SignInRefused& refused) {
        detail = QStringLiteral("Exception: ") + QString::fromUtf8(refused.what());
    } catch (const std::exception& error) {
        detail = QString::fromUtf8(error.what());
    }
    showSignInFailure(detail);
}

QCoro::Task<std::optional<AppAuthUser>> AuthService::getCurrentUser() {
    try {
        const std::optional<QString> token = co_await TokenManager::getAccessToken();
        if (!token || token->isEmpty())
            co_return std::nullopt;
        const AuthApiClient::Answer answer = co_await AuthApiClient::instance().me(*token);
        if (!isSuccess(answer.statusCode))
            co_return std::nullopt;
        co_return userOf(answer.body);
    } catch (const std::exception&) {
        // Unreachable backend or unreadable store: show the sign-in screen and keep the tokens for next time.
    }
    co_return std::nullopt;
}

QCoro::Task<> AuthService::signOut() {
    std::optional<QString> failure;
    try {
        const std::optional<QString> token = co_await TokenManager::getAccessToken();
        if (token && !token->isEmpty())
            co_await AuthApiClient::instance().logout(*token);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    // The local session ends whatever the backend said: keeping it would leave the user signed in on a device they
    // asked to sign out of.
    try {
        co_await TokenManager::clearTokens();
    } catch (const std::exception& error) {
        failure = failure.value_or(QString::fromUtf8(error.what()));
    }
    try {
        co_await UserManager::clearUserId();
    } catch (const std::exception& error) {
        failure = failure.value_or(QString::fromUtf8(error.what()));
    }
    emit authStateChanged({AuthChangeEvent::signedOut, std::nullopt});
    if (failure)
        AppNotifier::showError(
            ErrorMessages::errorGeneric(ErrorMessages::actionSignOut(), ErrorMessages::entityUser(), *failure));
}

QCoro::Task<> AuthService::signOutOtherDevices() {
    std::optional<qint64> ended;
    try {
        const std::optional<QString> token = co_await TokenManager::getAccessToken();
        if (token && !token->isEmpty()) {
            const AuthApiClient::Answer answer = co_await AuthApiClient::instance().logoutOthers(*token);
            if (answer.statusCode == 401) {
                co_await SessionExpiredHandler::handle();
                co_return;
            }
            if (isSuccess(answer.statusCode))
                ended = endedSessionsOf(answer.body);
        }
    } catch (const std::exception&) {
        // No answer: the other sessions may still be open, which is what the message says.
    }
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    if (ended)
        AppNotifier::showSuccess(texts.signOutOthersDone(*ended));
    else
        AppNotifier::showError(texts.signOutOthersFailed());
}
