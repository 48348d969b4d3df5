#pragma once
// The signed-in user and session as the backend reports them, and the sign-in and sign-out events AuthService
// announces.

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

struct AppAuthUser {
    QString id;
    QString email;

    friend bool operator==(const AppAuthUser&, const AppAuthUser&) = default;
};

struct AppAuthSession {
    QString accessToken;
    QString refreshToken;
    AppAuthUser user;

    friend bool operator==(const AppAuthSession&, const AppAuthSession&) = default;
};

enum class AuthChangeEvent { signedIn, signedOut };

struct AuthStateData {
    AuthChangeEvent event = AuthChangeEvent::signedOut;
    std::optional<AppAuthSession> session; // present for signedIn
};

// The session of a login answer; none when a key is missing or null. Throws std::runtime_error when a key holds
// a value of the wrong kind. "expiresAt" must be there but is not kept: expiry is read from the token itself.
std::optional<AppAuthSession> parseSession(const nlohmann::json& object);
