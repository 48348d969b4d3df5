#pragma once
// Turns an answer's body bytes into text by its Content-Type: UTF-8 for JSON without a charset, the named charset
// when it is known, ISO-8859-1 otherwise.

#include <QByteArray>
#include <QString>

class ResponseText final {
public:
    ResponseText() = delete;

    // Throws std::runtime_error when the bytes are not valid in the chosen charset.
    static QString decode(const QByteArray& body, const QByteArray& contentType);
};
