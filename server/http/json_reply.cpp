#include "http/json_reply.h"

void JsonReply::send(httplib::Response& res, int status, const nlohmann::ordered_json& body) {
    res.status = status;
    res.set_content(body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace), "application/json");
}

void JsonReply::error(httplib::Response& res, int status, const std::string& message, const std::string& code,
                      const Params& params) {
    nlohmann::ordered_json body;
    body["message"] = message;
    if (!code.empty()) {
        body["code"] = code;
        nlohmann::ordered_json particulars = nlohmann::ordered_json::object();
        for (const auto& [name, value] : params) {
            particulars[name] = value;
        }
        body["params"] = particulars;
    }
    send(res, status, body);
}

void JsonReply::noContent(httplib::Response& res) {
    res.status = 204;
    res.body.clear();
}
