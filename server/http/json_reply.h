#pragma once
// Writes JSON answers: bodies in the key order they were built in, errors as {"message": "..."}, with "code" and
// "params" beside it when the refusal has a code.

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

class JsonReply final {
public:
    static void send(httplib::Response& res, int status, const nlohmann::ordered_json& body);
    using Params = std::vector<std::pair<std::string, std::string>>;

    static void error(httplib::Response& res, int status, const std::string& message, const std::string& code = {},
                      const Params& params = {});
    static void noContent(httplib::Response& res);
};
