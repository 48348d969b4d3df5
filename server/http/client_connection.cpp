#include "http/client_connection.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::size_t kReadChunk = 16 * 1024;

bool awaitSocket(int socket, short events, std::chrono::milliseconds timeout) {
    pollfd entry{socket, events, 0};
    int ready = 0;
    do {
        ready = ::poll(&entry, 1, static_cast<int>(timeout.count()));
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

} // namespace

ClientConnection::ClientConnection(int socket, SSL_CTX* tls, const HttpLimits& limits)
    : m_socket(socket), m_framing(limits) {
    ::fcntl(m_socket, F_SETFL, ::fcntl(m_socket, F_GETFL) | O_NONBLOCK);
    if (tls != nullptr) {
        m_tls = SSL_new(tls);
        SSL_set_fd(m_tls, m_socket);
        SSL_set_accept_state(m_tls);
    }
}

ClientConnection::~ClientConnection() {
    if (m_tls != nullptr) {
        SSL_shutdown(m_tls);
        SSL_free(m_tls);
    }
    ::close(m_socket);
}

bool ClientConnection::hasPending() const {
    return m_tls != nullptr && SSL_pending(m_tls) > 0;
}

ClientConnection::Progress ClientConnection::receive(std::size_t limit) {
    if (m_peerClosed) {
        return Progress::Closed;
    }
    std::array<char, kReadChunk> chunk{};
    bool received = false;
    while (m_buffer.size() < limit) {
        const auto wanted = static_cast<int>(std::min(chunk.size(), limit - m_buffer.size()));
        int count = 0;
        if (m_tls != nullptr) {
            count = SSL_read(m_tls, chunk.data(), wanted);
            if (count <= 0) {
                const int error = SSL_get_error(m_tls, count);
                m_wantsWrite = error == SSL_ERROR_WANT_WRITE;
                if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) {
                    m_peerClosed = true;
                }
                break;
            }
        } else {
            const auto read = ::recv(m_socket, chunk.data(), static_cast<std::size_t>(wanted), 0);
            if (read < 0 && errno == EINTR) {
                continue;
            }
            if (read <= 0) {
                m_peerClosed = read == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
                break;
            }
            count = static_cast<int>(read);
        }
        m_buffer.append(chunk.data(), static_cast<std::size_t>(count));
        received = true;
    }
    if (received) {
        return Progress::Received;
    }
    return m_peerClosed ? Progress::Closed : Progress::Waiting;
}

void ClientConnection::acknowledgeNow() const {
    const int on = 1;
    ::setsockopt(m_socket, IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
}

bool ClientConnection::send(std::string_view data, std::chrono::milliseconds timeout) {
    while (!data.empty()) {
        short waitFor = POLLOUT;
        std::size_t sent = 0;
        if (m_tls != nullptr) {
            const int count = SSL_write(m_tls, data.data(), static_cast<int>(data.size()));
            if (count <= 0) {
                const int error = SSL_get_error(m_tls, count);
                if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) {
                    return false;
                }
                waitFor = error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT;
            }
            sent = count > 0 ? static_cast<std::size_t>(count) : 0;
        } else {
            const auto count = ::send(m_socket, data.data(), data.size(), MSG_NOSIGNAL);
            if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                return false;
            }
            sent = count > 0 ? static_cast<std::size_t>(count) : 0;
        }
        data.remove_prefix(sent);
        if (sent == 0 && !awaitSocket(m_socket, waitFor, timeout)) {
            return false;
        }
    }
    return true;
}
