#pragma once
// Sends one HTTP request through the shared network access manager on the UI thread, on a connection of its own,
// and waits for the whole answer, but never longer than a time limit. Knows nothing of JSON, tokens or envelopes.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

#include <qcorotask.h>

#include <chrono>
#include <optional>
#include <stdexcept>

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// No answer came back: the connection failed, was refused, was closed early, or the time limit ran out.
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
        QByteArray retryAfter; // the Retry-After header; empty when the answer named none
    };

    // How long a call may take, the network layer's own resend included.
    enum class Wait { Standard, Document };
    struct TimeLimits {
        std::chrono::milliseconds standard{30'000};
        std::chrono::milliseconds document{120'000}; // the server renders a PDF first
    };

    HttpTransport() = delete;

    // Throws TransportError when no whole answer arrives within the limit of `wait`.
    static QCoro::Task<Answer> send(QByteArray method, QUrl url, HttpHeaders headers, std::optional<QByteArray> body,
                                    Wait wait = Wait::Standard);

    // Tests shorten the limits; the default ones come back with `TimeLimits{}`.
    static void setTimeLimits(TimeLimits limits);
};
