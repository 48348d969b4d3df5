#pragma once
// Wraps route handlers: checks the bearer token of guarded routes, answers a repeated change under an
// Idempotency-Key with the first answer, and turns every failure into a JSON error with its status, so that no
// exception reaches the HTTP library and no half-written answer leaves.

#include "auth/auth_user.h"
#include "store/operation_key.h"

#include <QString>
#include <functional>
#include <httplib.h>
#include <optional>
#include <string>

class AuthService;
class IdempotentWrites;
class RequestLog;

class Endpoints final {
public:
    using Open = std::function<void(const httplib::Request&, httplib::Response&)>;
    using Guarded = std::function<void(const httplib::Request&, httplib::Response&, const AuthUser&)>;

    Endpoints(AuthService& auth, RequestLog& log, IdempotentWrites& idempotentWrites);

    httplib::Server::Handler open(Open handler) const;
    // A POST, PATCH, PUT or DELETE sent with an Idempotency-Key runs in one transaction with the record of its
    // answer, which a repeat of the same request by the same user is given again.
    httplib::Server::Handler guarded(Guarded handler) const;
    // For changes that a repeat already leaves as they were (signing out, rendering an invoice): run again, not
    // replayed, which also keeps a PDF out of the record of answers.
    httplib::Server::Handler guardedRepeatable(Guarded handler) const;

    // The token of an "Authorization: Bearer ..." header.
    static std::optional<std::string> bearerToken(const httplib::Request& req);
    // The request's Idempotency-Key with the digest of the request, for a write that keeps its key with what it
    // records; none without the header. Throws DomainError BadRequest for a key of the wrong length.
    static std::optional<OperationKey> operationKey(const httplib::Request& req);

private:
    void run(const httplib::Request& req, httplib::Response& res, const std::function<void()>& body) const;
    AuthUser authenticate(const httplib::Request& req) const;
    void replayable(const httplib::Request& req, httplib::Response& res, const AuthUser& user,
                    const Guarded& handler) const;

    AuthService& m_auth;
    RequestLog& m_log;
    IdempotentWrites& m_idempotentWrites;
};
