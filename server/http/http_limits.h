#pragma once
// What one client may take of the server before a request reaches a handler: the size of a request's head and
// body, how long it may take to arrive, and how many connections and buffered bytes all clients together may hold.

#include <chrono>
#include <cstddef>

struct HttpLimits {
    std::size_t maxHeadBytes = 16 * 1024;
    std::size_t maxHeaderLines = 100;
    std::size_t maxBodyBytes = 1024 * 1024;
    // A connection with no request under way is closed after this.
    std::chrono::milliseconds idleTimeout{5000};
    // From a request's first byte: its head, then its whole body, must have arrived by these.
    std::chrono::milliseconds headTimeout{10000};
    std::chrono::milliseconds requestTimeout{30000};
    // How long an answer may wait for the client to read it.
    std::chrono::milliseconds writeTimeout{5000};
    std::size_t maxConnections = 512;
    // Bytes of requests still arriving, over all connections.
    std::size_t maxBufferedBytes = 64 * 1024 * 1024;
};
