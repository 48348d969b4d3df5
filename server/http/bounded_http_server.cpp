#include "http/bounded_http_server.h"

#include "http/client_connection.h"

#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <cstring>
#include <netdb.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Clock = ClientConnection::Clock;
using std::chrono::milliseconds;

constexpr std::size_t kReadBudget = 64 * 1024;
constexpr milliseconds kDrainTime{2000};
constexpr milliseconds kLongestPoll{1000};
constexpr int kRetryAfterSeconds = 5;

// The library hands each accepted socket to its task queue; running that at once only passes the socket on.
class HandOverAtOnce final : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> fn) override { fn(); }
    void shutdown() override {}
};

void describe(int socket, bool remote, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    const int found = remote ? ::getpeername(socket, reinterpret_cast<sockaddr*>(&address), &length)
                             : ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    std::array<char, NI_MAXHOST> host{};
    std::array<char, NI_MAXSERV> service{};
    if (found != 0 || ::getnameinfo(reinterpret_cast<sockaddr*>(&address), length, host.data(), host.size(),
                                    service.data(), service.size(), NI_NUMERICHOST | NI_NUMERICSERV) != 0) {
        return;
    }
    ip = host.data();
    port = std::atoi(service.data());
}

// A whole request from the connection's buffer; answers go straight to the client.
class RequestStream final : public httplib::Stream {
public:
    RequestStream(ClientConnection& connection, std::size_t length, milliseconds writeTimeout)
        : m_connection(connection), m_length(length), m_writeTimeout(writeTimeout) {}

    bool is_readable() const override { return m_position < m_length; }
    bool is_writable() const override { return true; }
    ssize_t read(char* ptr, size_t size) override {
        const auto count = std::min(size, m_length - m_position);
        std::memcpy(ptr, m_connection.buffer().data() + m_position, count);
        m_position += count;
        return static_cast<ssize_t>(count);
    }
    ssize_t write(const char* ptr, size_t size) override {
        return m_connection.send({ptr, size}, m_writeTimeout) ? static_cast<ssize_t>(size) : -1;
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        describe(m_connection.socket(), true, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        describe(m_connection.socket(), false, ip, port);
    }
    socket_t socket() const override { return m_connection.socket(); }

private:
    ClientConnection& m_connection;
    std::size_t m_length;
    std::size_t m_position = 0;
    milliseconds m_writeTimeout;
};

std::string reasonOf(int status) {
    switch (status) {
    case 400:
        return "Bad Request";
    case 408:
        return "Request Timeout";
    case 413:
        return "Payload Too Large";
    case 431:
        return "Request Header Fields Too Large";
    case 501:
        return "Not Implemented";
    default:
        return "Service Unavailable";
    }
}

std::string cannedAnswer(int status, const std::string& message) {
    const auto body = nlohmann::json{{"message", message}}.dump();
    std::string answer = "HTTP/1.1 " + std::to_string(status) + ' ' + reasonOf(status) +
                         "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                         "\r\nConnection: close\r\n";
    if (status == 503) {
        answer += "Retry-After: " + std::to_string(kRetryAfterSeconds) + "\r\n";
    }
    return answer + "\r\n" + body;
}

} // namespace

BoundedHttpServer::BoundedHttpServer(HttpLimits limits, std::size_t threads,
                                     std::unique_ptr<SSL_CTX, void (*)(SSL_CTX*)> tls)
    : m_limits(limits), m_tls(std::move(tls)), m_requests(std::make_unique<httplib::ThreadPool>(threads)),
      m_wakeFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    new_task_queue = [] { return new HandOverAtOnce; };
    m_follower = std::thread([this] { follow(); });
}

BoundedHttpServer::~BoundedHttpServer() {
    closeConnections();
    ::close(m_wakeFd);
}

void BoundedHttpServer::closeConnections() {
    if (!m_follower.joinable()) {
        return;
    }
    m_closing = true;
    wake();
    m_follower.join();
    m_requests->shutdown();
    const std::lock_guard lock(m_handoverMutex);
    m_handover.clear();
}

bool BoundedHttpServer::process_and_close_socket(socket_t sock) {
    if (m_closing || m_open >= m_limits.maxConnections) {
        ::close(sock);
        return false;
    }
    ++m_open;
    auto connection = std::make_unique<ClientConnection>(sock, m_tls.get(), m_limits);
    const std::lock_guard lock(m_handoverMutex);
    m_handover.emplace_back(std::move(connection), false);
    wake();
    return true;
}

void BoundedHttpServer::wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(m_wakeFd, &one, sizeof one);
}

void BoundedHttpServer::follow() {
    std::vector<pollfd> polled;
    while (!m_closing) {
        polled.assign(1, pollfd{m_wakeFd, POLLIN, 0});
        for (const auto& connection : m_following) {
            polled.push_back(
                {connection->socket(), static_cast<short>(connection->wantsWrite() ? POLLOUT : POLLIN), 0});
        }
        ::poll(polled.data(), polled.size(), pollTimeoutMs());
        if (polled[0].revents != 0) {
            std::uint64_t count = 0;
            [[maybe_unused]] const auto read = ::read(m_wakeFd, &count, sizeof count);
        }
        // Backwards, so that a connection removed (replaced by the last one, already seen) skips none.
        for (std::size_t index = m_following.size(); index-- > 0;) {
            if (polled[index + 1].revents != 0 || m_following[index]->hasPending()) {
                readFrom(index);
            }
        }
        expire();
        decltype(m_handover) arrived;
        {
            const std::lock_guard lock(m_handoverMutex);
            arrived.swap(m_handover);
        }
        for (auto& [connection, returning] : arrived) {
            admit(std::move(connection), returning);
        }
    }
    while (!m_following.empty()) {
        remove(m_following.size() - 1);
    }
}

void BoundedHttpServer::admit(std::unique_ptr<ClientConnection> connection, bool returning) {
    const auto now = Clock::now();
    connection->framing().reset();
    connection->continueSent = false;
    connection->idleUntil = now + m_limits.idleTimeout;
    connection->requestStart.reset();
    m_buffered += connection->buffer().size();
    m_following.push_back(std::move(connection));
    // A client may send its next request before the answer to the last: it may be there already.
    if (returning && !m_following.back()->buffer().empty()) {
        readFrom(m_following.size() - 1);
    }
}

void BoundedHttpServer::readFrom(std::size_t index) {
    auto& connection = *m_following[index];
    const auto before = connection.buffer().size();
    const auto progress = connection.receive(before + kReadBudget);
    const auto received = connection.buffer().size() - before;
    if (connection.draining) {
        connection.buffer().clear();
        if (progress == ClientConnection::Progress::Closed) {
            remove(index);
        }
        return;
    }
    m_buffered += received;
    if (progress == ClientConnection::Progress::Closed && received == 0 && before == 0) {
        remove(index);
        return;
    }
    if (m_buffered > m_limits.maxBufferedBytes) {
        answerAndClose(index, 503, "The server is busy; try again shortly");
        return;
    }
    if (connection.buffer().empty()) {
        return;
    }
    if (!connection.requestStart) {
        connection.requestStart = Clock::now();
    }
    const auto verdict = connection.framing().inspect(connection.buffer());
    switch (verdict.state) {
    case RequestFraming::State::Refused:
        answerAndClose(index, verdict.status, verdict.message);
        return;
    case RequestFraming::State::Complete:
        dispatch(index, verdict.length);
        return;
    case RequestFraming::State::NeedMore:
        if (progress == ClientConnection::Progress::Closed) {
            remove(index);
            return;
        }
        connection.acknowledgeNow();
        if (connection.framing().expectsContinue() && connection.framing().headComplete() && !connection.continueSent) {
            connection.continueSent = true;
            connection.send("HTTP/1.1 100 Continue\r\n\r\n", milliseconds{0});
        }
        return;
    }
}

void BoundedHttpServer::answerAndClose(std::size_t index, int status, const std::string& message) {
    auto& connection = *m_following[index];
    connection.send(cannedAnswer(status, message), milliseconds{0});
    ::shutdown(connection.socket(), SHUT_WR);
    m_buffered -= connection.buffer().size();
    connection.buffer().clear();
    connection.draining = true;
    connection.requestStart.reset();
    connection.idleUntil = Clock::now() + kDrainTime;
}

void BoundedHttpServer::dispatch(std::size_t index, std::size_t length) {
    auto connection = std::move(m_following[index]);
    m_following[index] = std::move(m_following.back());
    m_following.pop_back();
    m_buffered -= connection->buffer().size();
    auto* handed = connection.release();
    m_requests->enqueue([this, handed, length] { serve(std::unique_ptr<ClientConnection>(handed), length); });
}

void BoundedHttpServer::serve(std::unique_ptr<ClientConnection> connection, std::size_t length) {
    const bool last = connection->requestsServed + 1 >= keep_alive_max_count_ || m_closing;
    bool closed = false;
    bool answered = false;
    {
        RequestStream stream(*connection, length, m_limits.writeTimeout);
        answered = process_request(stream, last, closed, [](httplib::Request& req) { req.ranges.clear(); });
    }
    connection->buffer().erase(0, length);
    ++connection->requestsServed;
    if (!answered || closed || last) {
        connection.reset();
        --m_open;
        return;
    }
    const std::lock_guard lock(m_handoverMutex);
    if (m_closing) {
        connection.reset();
        --m_open;
        return;
    }
    m_handover.emplace_back(std::move(connection), true);
    wake();
}

void BoundedHttpServer::expire() {
    const auto now = Clock::now();
    for (std::size_t index = m_following.size(); index-- > 0;) {
        auto& connection = *m_following[index];
        if (!connection.requestStart) {
            if (now >= connection.idleUntil) {
                remove(index);
            }
        } else if (!connection.framing().headComplete() && now >= *connection.requestStart + m_limits.headTimeout) {
            answerAndClose(index, 408, "The request header took too long to arrive");
        } else if (now >= *connection.requestStart + m_limits.requestTimeout) {
            answerAndClose(index, 408, "The request took too long to arrive");
        }
    }
}

int BoundedHttpServer::pollTimeoutMs() const {
    auto next = Clock::now() + kLongestPoll;
    for (const auto& connection : m_following) {
        if (connection->hasPending()) {
            return 0;
        }
        if (!connection->requestStart) {
            next = std::min(next, connection->idleUntil);
        } else {
            next = std::min(next,
                            *connection->requestStart + (connection->framing().headComplete() ? m_limits.requestTimeout
                                                                                              : m_limits.headTimeout));
        }
    }
    const auto wait = std::chrono::duration_cast<milliseconds>(next - Clock::now()).count();
    return static_cast<int>(std::max<decltype(wait)>(0, wait + 1));
}

void BoundedHttpServer::remove(std::size_t index) {
    m_buffered -= m_following[index]->buffer().size();
    m_following[index] = std::move(m_following.back());
    m_following.pop_back();
    --m_open;
}
