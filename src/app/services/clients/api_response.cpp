#include "services/clients/api_response.h"

ApiResponse ApiResponse::ok(std::optional<nlohmann::json> data, int statusCode) {
    return {true, std::move(data), std::nullopt, statusCode};
}

ApiResponse ApiResponse::failure(QString message, std::optional<int> statusCode) {
    return {false, std::nullopt, std::move(message), statusCode};
}

nlohmann::json ApiResponse::getList() const {
    if (data && data->is_array())
        return *data;
    if (data && data->is_object()) {
        const auto entry = data->find("data");
        if (entry != data->end() && entry->is_array())
            return *entry;
    }
    return nlohmann::json::array();
}

std::optional<nlohmann::json> ApiResponse::getMap() const {
    if (data && data->is_object())
        return data;
    return std::nullopt;
}
