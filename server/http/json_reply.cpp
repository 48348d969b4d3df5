#include "http/json_reply.h"

void JsonReply::send(httplib::Response& res, int status, const nlohmann::ordered_json& body) {
    res.status = status;
    res.set_content(body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace), "application/json");
}

void JsonReply::error(httplib::Response& res, int status, const std::string& message) {
    nlohmann::ordered_json body;
    body["message"] = message;
    send(res, status, body);
}

void JsonReply::noContent(httplib::Response& res) {
    res.status = 204;
    res.body.clear();
}
