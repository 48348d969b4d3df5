#include "http/endpoints.h"

#include "auth/auth_service.h"
#include "http/json_reply.h"
#include "http/request_log.h"
#include "store/domain_error.h"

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
        return 409;
    case DomainError::Kind::Invalid:
        return 422;
    case DomainError::Kind::TooManyAttempts:
        return 429;
    }
    return 500;
}

} // namespace

Endpoints::Endpoints(AuthService& auth, RequestLog& log) : m_auth(auth), m_log(log) {}

httplib::Server::Handler Endpoints::open(Open handler) const {
    return [this, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
        run(req, res, [&] { handler(req, res); });
    };
}

httplib::Server::Handler Endpoints::guarded(Guarded handler) const {
    return [this, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
        run(req, res, [&] {
            const auto token = bearerToken(req);
            const auto user = token ? m_auth.authenticate(*token) : std::nullopt;
            if (!user) {
                throw DomainError(DomainError::Kind::Unauthorized, "Missing, expired or invalid access token");
            }
            handler(req, res, *user);
        });
    };
}

std::optional<std::string> Endpoints::bearerToken(const httplib::Request& req) {
    const auto header = req.get_header_value("Authorization");
    const std::string scheme = "Bearer ";
    if (header.size() <= scheme.size() || header.compare(0, scheme.size(), scheme) != 0) {
        return std::nullopt;
    }
    return header.substr(scheme.size());
}

void Endpoints::run(const httplib::Request& req, httplib::Response& res, const std::function<void()>& body) const {
    try {
        body();
    } catch (const DomainError& error) {
        JsonReply::error(res, statusOf(error.kind()), error.what());
    } catch (const std::exception& error) {
        m_log.failure(req, error.what());
        JsonReply::error(res, 500, "Internal server error");
    }
}
