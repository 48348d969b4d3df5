#include "server/api_test_client.h"

std::string ApiReply::message() const {
    if (body.is_object() && body.contains("message") && body["message"].is_string()) {
        return body["message"].get<std::string>();
    }
    return {};
}

ApiReply ApiTestClient::get(const std::string& path) const {
    return send("GET", path, {});
}

ApiReply ApiTestClient::post(const std::string& path, const nlohmann::json& body) const {
    return send("POST", path, body.dump());
}

ApiReply ApiTestClient::postEmpty(const std::string& path) const {
    return send("POST", path, {});
}

ApiReply ApiTestClient::patch(const std::string& path, const nlohmann::json& body) const {
    return send("PATCH", path, body.dump());
}

ApiReply ApiTestClient::send(const std::string& method, const std::string& path, const std::string& body,
                             httplib::Headers headers) const {
    httplib::Client client("127.0.0.1", m_port);
    client.set_read_timeout(30);
    if (!m_token.empty()) {
        headers.emplace("Authorization", "Bearer " + m_token);
    }
    httplib::Request request;
    request.method = method;
    request.path = path;
    request.headers = std::move(headers);
    request.body = body;
    if (!body.empty()) {
        request.set_header("Content-Type", "application/json");
    }
    ApiReply reply;
    const auto result = client.send(request);
    if (!result) {
        reply.error = httplib::to_string(result.error());
        return reply;
    }
    reply.status = result->status;
    reply.raw = result->body;
    reply.headers = result->headers;
    reply.body = nlohmann::json::parse(result->body, nullptr, false);
    return reply;
}

nlohmann::json ApiTestClient::login(const std::string& email, const std::string& password) {
    const auto reply = post("/api/v1/auth/login", {{"email", email}, {"password", password}});
    if (reply.status == 200) {
        m_token = reply.body["accessToken"].get<std::string>();
    }
    return reply.body;
}
