#pragma once
// The envelope of every JSON call to the backend: whether it succeeded, the decoded payload, the error text and the
// HTTP status (none when no answer arrived).

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

struct ApiResponse {
    bool success = false;
    std::optional<nlohmann::json> data;
    std::optional<QString> message;
    std::optional<int> statusCode;
    // The backend asked for the request again later (it named a Retry-After): a refusal for now, not for good.
    bool retryLater = false;

    static ApiResponse ok(std::optional<nlohmann::json> data, int statusCode);
    static ApiResponse failure(QString message, std::optional<int> statusCode = std::nullopt);

    // The array in `data`, or under its "data" key; an empty array otherwise.
    nlohmann::json getList() const;
    // `data` when it is an object.
    std::optional<nlohmann::json> getMap() const;
};
