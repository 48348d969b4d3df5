#pragma once
// Access tokens: JSON Web Tokens signed with HS256 and nothing else, carrying the user ("sub"), the session ("sid")
// and an expiry 15 minutes after issue.

#include <QString>
#include <optional>
#include <string>

class Clock;

class TokenSigner final {
public:
    static constexpr qint64 kLifetimeMs = 15 * 60 * 1000;

    struct Issued {
        std::string token;
        qint64 expiresAtMs;
    };
    struct Claims {
        QString userId;
        QString sessionId;
    };

    TokenSigner(std::string secret, std::string issuer, const Clock& clock);

    Issued issue(const QString& userId, const QString& sessionId) const;
    // The claims of a token that we signed, with our algorithm, for our issuer, and not yet expired.
    std::optional<Claims> verify(const std::string& token) const;
    // A one-way digest of the key, to tell whether the key was replaced.
    std::string keyDigest() const;

private:
    static bool headerNamesOurAlgorithm(const std::string& token);

    std::string m_secret;
    std::string m_issuer;
    const Clock& m_clock;
};
