#pragma once
// A request that the business rules refuse; its kind decides the HTTP status and its text is shown to the caller.
// A refusal a person may meet at the counter also carries a code and its particulars, so that the till can say it in
// the user's own language instead of showing the server's English sentence.

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class DomainError final : public std::runtime_error {
public:
    // Unavailable: the server is too busy for the request now; it may be sent again shortly. InProgress: an earlier
    // attempt of the same keyed request is still running; sent again shortly, it gets that attempt's answer.
    enum class Kind { BadRequest, Unauthorized, NotFound, Conflict, InProgress, Invalid, TooManyAttempts, Unavailable };

    using Params = std::vector<std::pair<std::string, std::string>>;

    DomainError(Kind kind, const std::string& message) : std::runtime_error(message), m_kind(kind) {}

    Kind kind() const { return m_kind; }
    const std::string& code() const { return m_code; }
    const Params& params() const { return m_params; }

    DomainError withCode(std::string code, Params params = {}) const {
        DomainError coded = *this;
        coded.m_code = std::move(code);
        coded.m_params = std::move(params);
        return coded;
    }

    static DomainError notFound(const std::string& what) { return {Kind::NotFound, what + " not found"}; }
    static DomainError invalid(const std::string& message) { return {Kind::Invalid, message}; }
    static DomainError conflict(const std::string& message) { return {Kind::Conflict, message}; }
    static DomainError inProgress(const std::string& message) { return {Kind::InProgress, message}; }
    static DomainError badRequest(const std::string& message) { return {Kind::BadRequest, message}; }

private:
    Kind m_kind;
    std::string m_code;
    Params m_params;
};
