#pragma once
// The HTTP library's server with the connections taken out of its hands: one thread follows every connection until
// a whole request has arrived within the limits (HttpLimits), and only then a request thread parses and answers it
// from memory. A slow or endless client therefore holds no request thread, and a request refused for its size or
// its framing is answered before its body is read. Speaks HTTPS when given a TLS context. Ranges are not answered:
// every answer is whole.

#include "http/http_limits.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <httplib.h>
#include <memory>
#include <mutex>
#include <openssl/ssl.h>
#include <thread>
#include <vector>

class ClientConnection;

class BoundedHttpServer final : public httplib::Server {
public:
    // `tls` may be null for plain HTTP; `threads` is the number of request threads.
    BoundedHttpServer(HttpLimits limits, std::size_t threads, std::unique_ptr<SSL_CTX, void (*)(SSL_CTX*)> tls);
    ~BoundedHttpServer() override;
    BoundedHttpServer(const BoundedHttpServer&) = delete;
    BoundedHttpServer& operator=(const BoundedHttpServer&) = delete;

    // Closes every connection and waits for the requests being answered; the listening stops with stop().
    void closeConnections();

private:
    // Called by the library for each accepted socket: the connection is followed from here on.
    bool process_and_close_socket(socket_t sock) override;

    void follow();
    void admit(std::unique_ptr<ClientConnection> connection, bool returning);
    void readFrom(std::size_t index);
    void answerAndClose(std::size_t index, int status, const std::string& message);
    void dispatch(std::size_t index, std::size_t length);
    void serve(std::unique_ptr<ClientConnection> connection, std::size_t length);
    void expire();
    int pollTimeoutMs() const;
    void remove(std::size_t index);
    void wake();

    HttpLimits m_limits;
    std::unique_ptr<SSL_CTX, void (*)(SSL_CTX*)> m_tls;
    std::unique_ptr<httplib::ThreadPool> m_requests;
    int m_wakeFd = -1;
    std::atomic<bool> m_closing{false};
    std::atomic<std::size_t> m_open{0};

    // Handed to the following thread by the accepting thread and by request threads.
    std::mutex m_handoverMutex;
    std::vector<std::pair<std::unique_ptr<ClientConnection>, bool>> m_handover;

    // Owned by the following thread.
    std::vector<std::unique_ptr<ClientConnection>> m_following;
    std::size_t m_buffered = 0;
    std::thread m_follower;
};
