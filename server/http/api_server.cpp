#include "http/api_server.h"

#include "aeat/aeat_https_transport.h"
#include "aeat/aeat_sender.h"
#include "aeat/aeat_sending_worker.h"
#include "auth/auth_service.h"
#include "auth/token_secret.h"
#include "auth/token_signer.h"
#include "http/aeat_routes.h"
#include "http/allowed_hosts.h"
#include "http/auth_routes.h"
#include "http/bounded_http_server.h"
#include "http/cash_routes.h"
#include "http/client_routes.h"
#include "http/endpoints.h"
#include "http/health_routes.h"
#include "http/http_transport.h"
#include "http/inventory_routes.h"
#include "http/invoice_routes.h"
#include "http/json_reply.h"
#include "http/request_log.h"
#include "http/return_routes.h"
#include "http/route_context.h"
#include "http/sale_routes.h"
#include "http/workshop_routes.h"
#include "store/background_purge.h"
#include "store/database.h"
#include "store/idempotent_writes.h"
#include "store/schema_migrations.h"

#include <QTimeZone>

#include <sodium.h>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>

namespace {

constexpr std::size_t kMaxBodyBytes = 1024 * 1024;
constexpr const char* kIssuer = "tallyvane-server";

std::string defaultMessage(int status) {
    switch (status) {
    case 400:
        return "Bad request";
    case 404:
        return "Not found";
    case 405:
        return "Method not allowed";
    case 413:
        return "Request body too large (JSON bodies may have up to 1 MiB)";
    case 414:
        return "Request URI too long";
    default:
        return status >= 500 ? "Internal server error" : "Request refused";
    }
}

// A page in a browser can send a form or a text/plain body to any address without asking first, but not JSON: a
// body must say it is JSON.
bool isJsonOrNoBody(const httplib::Request& req) {
    const bool hasBody =
        req.has_header("Transfer-Encoding") || req.get_header_value<std::uint64_t>("Content-Length") > 0;
    if (!hasBody) {
        return true;
    }
    const auto type = QString::fromStdString(req.get_header_value("Content-Type")).section(QLatin1Char(';'), 0, 0);
    return type.trimmed().compare(QStringLiteral("application/json"), Qt::CaseInsensitive) == 0;
}

QString resolvedTimeZone(const QString& configured) {
    const auto id = configured.isEmpty() ? QTimeZone::systemTimeZoneId() : configured.toUtf8();
    return QTimeZone(id).isValid() ? QString::fromUtf8(id) : QStringLiteral("UTC");
}

} // namespace

ApiServer::ApiServer(ServerConfig config) : m_config(std::move(config)) {
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium could not be initialised");
    }
    m_database = std::make_unique<Database>(m_config.database);
    SchemaMigrations::apply(*m_database, m_config.clock->nowMs());
    m_hasher = std::make_unique<PasswordHasher>(m_config.passwordCost);
    m_signer =
        std::make_unique<TokenSigner>(TokenSecret::loadOrCreate(m_config.tokenSecretPath), kIssuer, *m_config.clock);
    m_auth = std::make_unique<AuthService>(*m_database, *m_hasher, *m_signer, *m_config.clock);
    m_auth->noteSigningKey();
    m_log = std::make_unique<RequestLog>(m_config.logSink);
    m_idempotentWrites = std::make_unique<IdempotentWrites>(*m_database, *m_config.clock);
    m_endpoints = std::make_unique<Endpoints>(*m_auth, *m_log, *m_idempotentWrites);
    m_http = HttpTransport::create(m_config);
    configureHttp();
    installRoutes();
    m_purge = std::make_unique<BackgroundPurge>(*m_database, *m_config.clock, m_config.purgeInterval);
    startSending();
}

void ApiServer::startSending() {
    const auto& aeat = m_config.aeat;
    if (!aeat.sending) {
        return;
    }
    // The certificate is opened now, so that a wrong file or password stops the start instead of every batch.
    m_aeatTransport = std::make_unique<AeatHttpsTransport>(aeat);
    auto sender = std::make_unique<AeatSender>(*m_database, *m_config.clock, *m_aeatTransport,
                                               AeatParty{aeat.representativeName, aeat.representativeTaxId},
                                               [this](const std::string& line) { m_log->event(line); });
    m_aeatWorker = std::make_unique<AeatSendingWorker>(std::move(sender), *m_config.clock, m_config.aeatPollInterval);
}

int ApiServer::purgeExpired() {
    return m_purge->runNow();
}

ApiServer::~ApiServer() {
    stop();
}

void ApiServer::configureHttp() {
    m_http->set_payload_max_length(kMaxBodyBytes);
    // Keep-alive requests must not wait for delayed acknowledgements.
    m_http->set_tcp_nodelay(true);
    m_http->set_keep_alive_max_count(1000);
    m_http->set_socket_options([this](socket_t socket) {
        // Not SO_REUSEPORT, which the library sets by default: a second server on the same port must fail to start
        // instead of silently sharing the port.
        const int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        m_listenSocket = socket;
    });
    m_http->set_pre_routing_handler(
        [hosts = AllowedHosts(m_config.allowedHosts)](const httplib::Request& req, httplib::Response& res) {
            RequestLog::markStart();
            if (!hosts.allows(req.get_header_value("Host"))) {
                JsonReply::error(res, 421,
                                 "This server does not answer to the host '" + req.get_header_value("Host") +
                                     "'; its operator can allow it with --allowed-host");
                return httplib::Server::HandlerResponse::Handled;
            }
            if (!isJsonOrNoBody(req)) {
                JsonReply::error(res, 415, "Request bodies must be JSON, sent with Content-Type: application/json");
                return httplib::Server::HandlerResponse::Handled;
            }
            // The library would inflate a compressed body without bounds.
            const auto encoding = req.get_header_value("Content-Encoding");
            if (!encoding.empty() && encoding != "identity") {
                JsonReply::error(res, 415, "Request bodies may not be compressed");
                return httplib::Server::HandlerResponse::Handled;
            }
            return httplib::Server::HandlerResponse::Unhandled;
        });
    m_http->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty()) {
            JsonReply::error(res, res.status, defaultMessage(res.status));
        }
    });
    m_http->set_exception_handler([this](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
        try {
            std::rethrow_exception(ep);
        } catch (const std::exception& error) {
            m_log->failure(req, error.what());
        } catch (...) {
            m_log->failure(req, "unknown exception");
        }
        JsonReply::error(res, 500, "Internal server error");
    });
    m_http->set_logger([this](const httplib::Request& req, const httplib::Response& res) { m_log->request(req, res); });
}

void ApiServer::installRoutes() {
    AuthRoutes::install(*m_http, *m_endpoints, *m_auth);
    const RouteContext context{*m_http,
                               *m_endpoints,
                               *m_database,
                               *m_config.clock,
                               resolvedTimeZone(m_config.defaultTimeZone),
                               m_config.pdfRenderSlots,
                               m_config.pdfRenderWait,
                               m_config.pdfRenderLimit,
                               m_config.aeat.sending};
    WorkshopRoutes::install(context);
    InventoryRoutes::install(context);
    ClientRoutes::install(context);
    SaleRoutes::install(context);
    ReturnRoutes::install(context);
    InvoiceRoutes::install(context);
    CashRoutes::install(context);
    AeatRoutes::install(context);
    HealthRoutes::install(context);
}

int ApiServer::bind() {
    const auto host = m_config.listenHost.toStdString();
    const int port = m_config.listenPort == 0
                         ? m_http->bind_to_any_port(host)
                         : (m_http->bind_to_port(host, m_config.listenPort) ? m_config.listenPort : -1);
    if (port < 0) {
        throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(m_config.listenPort));
    }
    // The library listens with a backlog of 5, which drops connections when a few clients arrive at once; listening
    // again on the bound socket raises it.
    ::listen(m_listenSocket, SOMAXCONN);
    return port;
}

bool ApiServer::serve() {
    m_serving = true;
    const bool served = m_stopRequested || m_http->listen_after_bind();
    m_http->closeConnections();
    m_serving = false;
    return served;
}

void ApiServer::stop() {
    // The HTTP library ignores a stop that comes before its accept loop runs, so wait for the loop.
    m_stopRequested = true;
    while (m_serving && !m_http->is_running()) {
        std::this_thread::yield();
    }
    m_http->stop();
}
