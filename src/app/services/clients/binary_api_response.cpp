#include "services/clients/binary_api_response.h"

BinaryApiResponse BinaryApiResponse::ok(std::optional<QByteArray> data, int statusCode) {
    return {true, std::move(data), std::nullopt, statusCode};
}

BinaryApiResponse BinaryApiResponse::failure(QString message, std::optional<int> statusCode) {
    return {false, std::nullopt, std::move(message), statusCode};
}
