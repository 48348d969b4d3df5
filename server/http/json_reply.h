#pragma once
// Writes JSON answers: bodies in the key order they were built in, errors as {"message": "..."}.

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <string>

class JsonReply final {
public:
    static void send(httplib::Response& res, int status, const nlohmann::ordered_json& body);
    static void error(httplib::Response& res, int status, const std::string& message);
    static void noContent(httplib::Response& res);
};
