#pragma once
// Sends one HTTP request through the shared network access manager on the UI thread, on a connection of its own,
// and waits for the whole answer. Knows nothing of JSON, tokens or envelopes.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

#include <qcorotask.h>

#include <optional>
#include <stdexcept>

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// No answer came back: the connection failed, was refused, or was closed early.
class TransportError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class HttpTransport final {
public:
    struct Answer {
        int statusCode = 0;
        QByteArray contentType; // empty when the answer named none
        QByteArray body;
    };

    HttpTransport() = delete;

    // Throws TransportError when no answer arrives.
    static QCoro::Task<Answer> send(QByteArray method, QUrl url, HttpHeaders headers, std::optional<QByteArray> body);
};
