#include "http/http_transport.h"

#include <QFile>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <stdexcept>

namespace {

std::string lastOpenSslError() {
    const auto code = ERR_get_error();
    if (code == 0) {
        return "unknown error";
    }
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    ERR_clear_error();
    return text;
}

void configure(SSL_CTX& context, const QByteArray& certificate, const QByteArray& key) {
    SSL_CTX_set_options(&context, SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION | SSL_OP_CIPHER_SERVER_PREFERENCE);
    if (SSL_CTX_set_min_proto_version(&context, TLS1_2_VERSION) != 1) {
        throw std::runtime_error("cannot require TLS 1.2: " + lastOpenSslError());
    }
    if (SSL_CTX_use_certificate_chain_file(&context, certificate.constData()) != 1) {
        throw std::runtime_error("cannot use the TLS certificate " + certificate.toStdString() + ": " +
                                 lastOpenSslError());
    }
    if (SSL_CTX_use_PrivateKey_file(&context, key.constData(), SSL_FILETYPE_PEM) != 1) {
        throw std::runtime_error("cannot use the TLS key " + key.toStdString() + ": " + lastOpenSslError());
    }
    if (SSL_CTX_check_private_key(&context) != 1) {
        throw std::runtime_error("the TLS key does not belong to the certificate: " + lastOpenSslError());
    }
}

} // namespace

std::unique_ptr<BoundedHttpServer> HttpTransport::create(const ServerConfig& config) {
    const bool hasCertificate = !config.tlsCertificatePath.isEmpty();
    const bool hasKey = !config.tlsKeyPath.isEmpty();
    if (hasCertificate != hasKey) {
        throw std::runtime_error("TLS needs both a certificate and its key");
    }
    const std::size_t threads =
        config.threads > 0 ? static_cast<std::size_t>(config.threads) : CPPHTTPLIB_THREAD_POOL_COUNT;
    std::unique_ptr<SSL_CTX, void (*)(SSL_CTX*)> context(nullptr, SSL_CTX_free);
    if (hasCertificate) {
        context.reset(SSL_CTX_new(TLS_server_method()));
        if (!context) {
            throw std::runtime_error("cannot set up TLS: " + lastOpenSslError());
        }
        configure(*context, QFile::encodeName(config.tlsCertificatePath), QFile::encodeName(config.tlsKeyPath));
    }
    return std::make_unique<BoundedHttpServer>(config.limits, threads, std::move(context));
}
