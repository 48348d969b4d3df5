#pragma once
// The HTTP server a backend listens with: plain HTTP, or HTTPS when a certificate and key are configured (TLS 1.2 or
// newer, the certificate file holding the chain), within the configured limits.

#include "http/bounded_http_server.h"
#include "http/server_config.h"

#include <memory>

class HttpTransport final {
public:
    // Throws std::runtime_error when only one of certificate and key is given or they cannot be used together.
    static std::unique_ptr<BoundedHttpServer> create(const ServerConfig& config);
};
