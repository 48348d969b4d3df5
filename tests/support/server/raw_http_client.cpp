#include "server/raw_http_client.h"

#include <arpa/inet.h>
#include <array>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

RawHttpClient::RawHttpClient(int port, const std::string& fromAddress) {
    m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, fromAddress.c_str(), &local.sin_addr);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    if (::bind(m_socket, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(m_socket, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
        ::close(m_socket);
        m_socket = -1;
    }
}

RawHttpClient::~RawHttpClient() {
    if (m_socket >= 0) {
        ::close(m_socket);
    }
}

bool RawHttpClient::send(std::string_view bytes) {
    while (!bytes.empty()) {
        const auto sent = ::send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

std::string RawHttpClient::receive(std::chrono::milliseconds timeout) {
    std::string reply;
    std::array<char, 16384> chunk{};
    for (;;) {
        pollfd entry{m_socket, POLLIN, 0};
        if (::poll(&entry, 1, static_cast<int>(timeout.count())) <= 0) {
            return reply;
        }
        const auto count = ::recv(m_socket, chunk.data(), chunk.size(), 0);
        if (count <= 0) {
            return reply;
        }
        reply.append(chunk.data(), static_cast<std::size_t>(count));
    }
}

int RawHttpClient::statusOf(const std::string& reply) {
    // "HTTP/1.1 200 OK": the status follows the first space; an interim "100 Continue" comes before the answer.
    auto start = reply.find("HTTP/1.1 ");
    while (start != std::string::npos && reply.compare(start + 9, 3, "100") == 0) {
        start = reply.find("HTTP/1.1 ", start + 1);
    }
    return start == std::string::npos ? 0 : std::stoi(reply.substr(start + 9, 3));
}
