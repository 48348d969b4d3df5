#pragma once
// One running backend: opens and migrates the database, loads the signing key, and serves the REST API under
// "/api/v1" on its own pool of threads until stopped.

#include "http/server_config.h"

#include <atomic>
#include <memory>

class AeatHttpsTransport;
class AeatSendingWorker;
class AuthService;
class BackgroundPurge;
class BoundedHttpServer;
class Database;
class Endpoints;
class IdempotentWrites;
class PasswordHasher;
class RequestLog;
class TokenSigner;

class ApiServer final {
public:
    // Throws (StoreError, std::runtime_error) when the database or the key cannot be opened.
    explicit ApiServer(ServerConfig config);
    ~ApiServer();
    ApiServer(const ApiServer&) = delete;
    ApiServer& operator=(const ApiServer&) = delete;

    // Binds the listening socket and gives the port bound (the configured one, or a free one for port 0);
    // throws std::runtime_error when the address cannot be bound.
    int bind();
    // Serves until stop() is called, on the calling thread; false when serving failed.
    bool serve();
    // Stops serving; may be called from any thread, also while serve() is still starting.
    void stop();

    Database& database() { return *m_database; }
    // Deletes what has expired now, as the background purge does at its interval; gives the number of rows.
    int purgeExpired();
    const PasswordHasher& passwordHasher() const { return *m_hasher; }
    const Clock& clock() const { return *m_config.clock; }

private:
    void configureHttp();
    void installRoutes();
    void startSending();

    ServerConfig m_config;
    std::unique_ptr<Database> m_database;
    std::unique_ptr<PasswordHasher> m_hasher;
    std::unique_ptr<TokenSigner> m_signer;
    std::unique_ptr<AuthService> m_auth;
    std::unique_ptr<RequestLog> m_log;
    std::unique_ptr<IdempotentWrites> m_idempotentWrites;
    std::unique_ptr<Endpoints> m_endpoints;
    std::unique_ptr<BoundedHttpServer> m_http;
    std::unique_ptr<BackgroundPurge> m_purge;
    std::unique_ptr<AeatHttpsTransport> m_aeatTransport;
    std::unique_ptr<AeatSendingWorker> m_aeatWorker;
    int m_listenSocket = -1;
    std::atomic<bool> m_serving{false};
    std::atomic<bool> m_stopRequested{false};
};
