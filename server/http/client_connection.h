#pragma once
// One client's connection, owned by whoever serves it at the moment: its socket and TLS session (when the server
// speaks HTTPS), the bytes of the request that is arriving, and how far that request has come. The socket never
// blocks: reading takes what is there, and writing waits for the client only so long.

#include "http/request_framing.h"

#include <chrono>
#include <openssl/ssl.h>
#include <optional>
#include <string>
#include <string_view>

class ClientConnection final {
public:
    using Clock = std::chrono::steady_clock;
    enum class Progress { Received, Waiting, Closed };

    // Takes the socket; with `tls`, the TLS handshake runs as the first bytes are received.
    ClientConnection(int socket, SSL_CTX* tls, const HttpLimits& limits);
    ~ClientConnection();
    ClientConnection(const ClientConnection&) = delete;
    ClientConnection& operator=(const ClientConnection&) = delete;

    int socket() const { return m_socket; }
    // Appends what the client has sent so far, without waiting, while the buffer holds less than `limit` bytes.
    Progress receive(std::size_t limit);
    // TLS holds decrypted bytes that receive() has not taken yet.
    bool hasPending() const;
    // The TLS handshake waits to write rather than to read.
    bool wantsWrite() const { return m_wantsWrite; }
    // Acknowledges what came so far at once rather than after the kernel's delay: a client that writes a request in
    // pieces may hold back the rest until the first piece is acknowledged (Nagle's algorithm), which would add the
    // delayed acknowledgement's 40 ms to the request.
    void acknowledgeNow() const;
    // Sends all of `data`, waiting at most `timeout` each time the client takes nothing; false when it did not.
    bool send(std::string_view data, std::chrono::milliseconds timeout);

    std::string& buffer() { return m_buffer; }
    RequestFraming& framing() { return m_framing; }

    // The request under way: when its first byte came (none yet when empty) and the interim answer it was given.
    std::optional<Clock::time_point> requestStart;
    bool continueSent = false;
    // Answered and closing: what the client still sends is read and dropped, so that closing does not reset the
    // connection before the answer was read.
    bool draining = false;
    // When a connection without a request under way is closed.
    Clock::time_point idleUntil;
    std::size_t requestsServed = 0;

private:
    int m_socket;
    SSL* m_tls = nullptr;
    bool m_wantsWrite = false;
    bool m_peerClosed = false;
    std::string m_buffer;
    RequestFraming m_framing;
};
