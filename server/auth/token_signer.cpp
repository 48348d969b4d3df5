#include "auth/token_signer.h"

#include "auth/clock.h"
#include "auth/random_bytes.h"

#include <cerrno>
#include <cstdlib>
#include <jwt.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <sodium.h>
#include <stdexcept>
#include <vector>

namespace {

struct JwtDeleter {
    void operator()(jwt_t* jwt) const { jwt_free(jwt); }
};
using JwtPtr = std::unique_ptr<jwt_t, JwtDeleter>;

constexpr const char* kAlgorithm = "HS256";

const unsigned char* keyBytes(const std::string& secret) {
    return reinterpret_cast<const unsigned char*>(secret.data());
}

std::optional<std::string> base64UrlDecode(const std::string& text) {
    std::vector<unsigned char> bytes(text.size());
    std::size_t length = 0;
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0) {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(bytes.data()), length);
}

std::optional<QString> textGrant(jwt_t* jwt, const char* name) {
    const char* value = jwt_get_grant(jwt, name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return QString::fromUtf8(value);
}

} // namespace

TokenSigner::TokenSigner(std::string secret, std::string issuer, const Clock& clock)
    : m_secret(std::move(secret)), m_issuer(std::move(issuer)), m_clock(clock) {}

TokenSigner::Issued TokenSigner::issue(const QString& userId, const QString& sessionId) const {
    const qint64 now = m_clock.nowMs();
    const qint64 expiresAtMs = (now + kLifetimeMs) / 1000 * 1000;
    jwt_t* raw = nullptr;
    if (jwt_new(&raw) != 0) {
        throw std::runtime_error("cannot create an access token");
    }
    JwtPtr jwt(raw);
    const bool built = jwt_add_grant(raw, "iss", m_issuer.c_str()) == 0 &&
                       jwt_add_grant(raw, "sub", userId.toStdString().c_str()) == 0 &&
                       jwt_add_grant(raw, "sid", sessionId.toStdString().c_str()) == 0 &&
                       jwt_add_grant_int(raw, "iat", static_cast<long>(now / 1000)) == 0 &&
                       jwt_add_grant_int(raw, "exp", static_cast<long>(expiresAtMs / 1000)) == 0 &&
                       jwt_set_alg(raw, JWT_ALG_HS256, keyBytes(m_secret), static_cast<int>(m_secret.size())) == 0;
    char* encoded = built ? jwt_encode_str(raw) : nullptr;
    if (encoded == nullptr) {
        throw std::runtime_error("cannot sign an access token");
    }
    std::string token(encoded);
    std::free(encoded);
    return {std::move(token), expiresAtMs};
}

std::optional<TokenSigner::Claims> TokenSigner::verify(const std::string& token) const {
    // The header is checked before the library sees the token: it must not get to pick "none" or another algorithm.
    if (!headerNamesOurAlgorithm(token)) {
        return std::nullopt;
    }
    jwt_t* raw = nullptr;
    if (jwt_decode(&raw, token.c_str(), keyBytes(m_secret), static_cast<int>(m_secret.size())) != 0) {
        return std::nullopt;
    }
    JwtPtr jwt(raw);
    if (jwt_get_alg(raw) != JWT_ALG_HS256) {
        return std::nullopt;
    }
    const char* issuer = jwt_get_grant(raw, "iss");
    if (issuer == nullptr || m_issuer != issuer) {
        return std::nullopt;
    }
    errno = 0;
    const long expiresAt = jwt_get_grant_int(raw, "exp");
    if (errno != 0 || static_cast<qint64>(expiresAt) * 1000 <= m_clock.nowMs()) {
        return std::nullopt;
    }
    auto userId = textGrant(raw, "sub");
    auto sessionId = textGrant(raw, "sid");
    if (!userId || !sessionId) {
        return std::nullopt;
    }
    return Claims{*userId, *sessionId};
}

bool TokenSigner::headerNamesOurAlgorithm(const std::string& token) {
    const auto dot = token.find('.');
    if (dot == std::string::npos) {
        return false;
    }
    const auto header = base64UrlDecode(token.substr(0, dot));
    if (!header) {
        return false;
    }
    const auto json = nlohmann::json::parse(*header, nullptr, false);
    if (!json.is_object()) {
        return false;
    }
    const auto alg = json.find("alg");
    return alg != json.end() && alg->is_string() && alg->get<std::string>() == kAlgorithm;
}

std::string TokenSigner::keyDigest() const {
    return RandomBytes::digest(m_secret);
}
