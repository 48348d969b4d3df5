#pragma once
// A bare TCP connection to a test server, for what no HTTP client sends: broken framing, heads that never end,
// bodies past the limits. Connects from a loopback address of the test's choice (127.0.0.1 unless told).

#include <chrono>
#include <string>
#include <string_view>

class RawHttpClient final {
public:
    explicit RawHttpClient(int port, const std::string& fromAddress = "127.0.0.1");
    ~RawHttpClient();
    RawHttpClient(const RawHttpClient&) = delete;
    RawHttpClient& operator=(const RawHttpClient&) = delete;

    bool connected() const { return m_socket >= 0; }
    // False once the server no longer takes what is sent.
    bool send(std::string_view bytes);
    // What the server sends until it closes the connection or `timeout` passes without a byte.
    std::string receive(std::chrono::milliseconds timeout = std::chrono::seconds(30));

    // The status of the answer in `reply`, 0 when there is none.
    static int statusOf(const std::string& reply);

private:
    int m_socket = -1;
};
