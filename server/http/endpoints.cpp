#include "http/endpoints.h"

#include "auth/auth_service.h"
#include "auth/random_bytes.h"
#include "http/json_reply.h"
#include "http/request_log.h"
#include "store/domain_error.h"
#include "store/idempotent_writes.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

int statusOf(DomainError::Kind kind) {
    switch (kind) {
    case DomainError::Kind::BadRequest:
        return 400;
    case DomainError::Kind::Unauthorized:
        return 401;
    case DomainError::Kind::NotFound:
        return 404;
    case DomainError::Kind::Conflict:
    case DomainError::Kind::InProgress:
        return 409;
    case DomainError::Kind::Invalid:
        return 422;
    case DomainError::Kind::TooManyAttempts:
        return 429;
    case DomainError::Kind::Unavailable:
        return 503;
    }
    return 500;
}

constexpr qsizetype kMaxIdempotencyKeyLength = 255;
constexpr int kRetryAfterSeconds = 5;
constexpr int kInProgressRetryAfterSeconds = 1;

bool changes(const httplib::Request& req) {
    return req.method == "POST" || req.method == "PATCH" || req.method == "PUT" || req.method == "DELETE";
}

std::optional<QString> idempotencyKey(const httplib::Request& req) {
    if (!req.has_header("Idempotency-Key")) {
        return std::nullopt;
    }
    const auto key = QString::fromStdString(req.get_header_value("Idempotency-Key"));
    if (key.isEmpty() || key.size() > kMaxIdempotencyKeyLength) {
        throw DomainError::badRequest("The Idempotency-Key header must be 1 to 255 characters");
    }
    return key;
}

// Of the bytes as they came: the same request sent again has the same digest whatever a parser would make of it.
// Headers are not part of it: a sale first sent online and repeated with Tallyvane-Recorded-Offline is one request.
std::string requestDigest(const httplib::Request& req) {
    return RandomBytes::digest(req.method + ' ' + req.target + '\n' + req.body);
}

} // namespace

Endpoints::Endpoints(AuthService& auth, RequestLog& log, IdempotentWrites& idempotentWrites)
    : m_auth(auth), m_log(log), m_idempotentWrites(idempotentWrites) {}

httplib::Server::Handler Endpoints::open(Open handler) const {
    return [this, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
        run(req, res, [&] { handler(req, res); });
    };
}

httplib::Server::Handler Endpoints::guarded(Guarded handler) const {
    return [this, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
        run(req, res, [&] {
            const auto user = authenticate(req);
            if (changes(req)) {
                replayable(req, res, user, handler);
            } else {
                handler(req, res, user);
            }
        });
    };
}

httplib::Server::Handler Endpoints::guardedRepeatable(Guarded handler) const {
    return [this, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
        run(req, res, [&] { handler(req, res, authenticate(req)); });
    };
}

AuthUser Endpoints::authenticate(const httplib::Request& req) const {
    const auto token = bearerToken(req);
    auto user = token ? m_auth.authenticate(*token) : std::nullopt;
    if (!user) {
        throw DomainError(DomainError::Kind::Unauthorized, "Missing, expired or invalid access token");
    }
    return *user;
}

void Endpoints::replayable(const httplib::Request& req, httplib::Response& res, const AuthUser& user,
                           const Guarded& handler) const {
    const auto operation = operationKey(req);
    if (!operation) {
        handler(req, res, user);
        return;
    }
    // The handler's own reads and writes join the transaction that records its answer. It answers into a response
    // of its own each time it runs, since a transaction that lost a race runs again.
    const auto digest = operation->digest.toStdString();
    const auto answer = m_idempotentWrites.run(user.id, operation->key, digest, [&](QSqlDatabase&) {
        httplib::Response fresh;
        handler(req, fresh, user);
        return IdempotentWrites::Response{fresh.status, fresh.body};
    });
    res.status = answer.status;
    if (!answer.body.empty()) {
        res.set_content(answer.body, "application/json");
    }
}

std::optional<OperationKey> Endpoints::operationKey(const httplib::Request& req) {
    const auto key = idempotencyKey(req);
    if (!key) {
        return std::nullopt;
    }
    return OperationKey{*key, QString::fromStdString(requestDigest(req))};
}

std::optional<std::string> Endpoints::bearerToken(const httplib::Request& req) {
    const auto header = req.get_header_value("Authorization");
    const std::string_view scheme = "bearer ";
    // The scheme's name is case-insensitive.
    const bool bearer = header.size() > scheme.size() &&
                        std::equal(scheme.begin(), scheme.end(), header.begin(), [](char expected, char given) {
                            return expected == std::tolower(static_cast<unsigned char>(given));
                        });
    if (!bearer) {
        return std::nullopt;
    }
    return header.substr(scheme.size());
}

void Endpoints::run(const httplib::Request& req, httplib::Response& res, const std::function<void()>& body) const {
    try {
        body();
    } catch (const DomainError& error) {
        JsonReply::error(res, statusOf(error.kind()), error.what(), error.code(), error.params());
        if (error.kind() == DomainError::Kind::Unavailable) {
            res.set_header("Retry-After", std::to_string(kRetryAfterSeconds));
        }
        // Not a refusal: a till's journal sends it again after the wait and gets the running attempt's answer.
        if (error.kind() == DomainError::Kind::InProgress) {
            res.set_header("Retry-After", std::to_string(kInProgressRetryAfterSeconds));
        }
    } catch (const std::exception& error) {
        m_log.failure(req, error.what());
        JsonReply::error(res, 500, "Internal server error");
    }
}
