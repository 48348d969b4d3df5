#pragma once
// The envelope of a call whose answer is a binary document (an invoice PDF): the raw bytes on success, otherwise
// the error text and the HTTP status (none when no answer arrived).

#include <QByteArray>
#include <QString>

#include <optional>

struct BinaryApiResponse {
    bool success = false;
    std::optional<QByteArray> data;
    std::optional<QString> message;
    std::optional<int> statusCode;

    static BinaryApiResponse ok(std::optional<QByteArray> data, int statusCode);
    static BinaryApiResponse failure(QString message, std::optional<int> statusCode = std::nullopt);
};
