#pragma once
// Wraps route handlers: checks the bearer token of guarded routes and turns every failure into a JSON error with
// its status, so that no exception reaches the HTTP library and no half-written answer leaves.

#include "auth/auth_user.h"

#include <functional>
#include <httplib.h>
#include <optional>
#include <string>

class AuthService;
class RequestLog;

class Endpoints final {
public:
    using Open = std::function<void(const httplib::Request&, httplib::Response&)>;
    using Guarded = std::function<void(const httplib::Request&, httplib::Response&, const AuthUser&)>;

    Endpoints(AuthService& auth, RequestLog& log);

    httplib::Server::Handler open(Open handler) const;
    httplib::Server::Handler guarded(Guarded handler) const;

    // The token of an "Authorization: Bearer ..." header.
    static std::optional<std::string> bearerToken(const httplib::Request& req);

private:
    void run(const httplib::Request& req, httplib::Response& res, const std::function<void()>& body) const;

    AuthService& m_auth;
    RequestLog& m_log;
};
