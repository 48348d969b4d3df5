#pragma once
// A small HTTP client for server tests: one connection per request to the server on loopback, JSON in and out,
// and an optional bearer token.

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <string>

struct ApiReply {
    int status = 0; // 0 when no answer came, and then `error` says why
    std::string error;
    std::string raw;
    nlohmann::json body; // discarded when the body is not JSON
    httplib::Headers headers;

    std::string message() const;
};

class ApiTestClient final {
public:
    explicit ApiTestClient(int port) : m_port(port) {}

    void setToken(std::string accessToken) { m_token = std::move(accessToken); }
    const std::string& token() const { return m_token; }

    ApiReply get(const std::string& path) const;
    ApiReply post(const std::string& path, const nlohmann::json& body) const;
    ApiReply postEmpty(const std::string& path) const;
    ApiReply patch(const std::string& path, const nlohmann::json& body) const;
    ApiReply send(const std::string& method, const std::string& path, const std::string& body,
                  httplib::Headers headers = {}) const;

    // Signs in, keeps the access token for later requests and gives the login answer.
    nlohmann::json login(const std::string& email, const std::string& password);

private:
    int m_port;
    std::string m_token;
};
