#pragma once
// Posts SOAP requests to the tax agency over HTTPS with a client certificate, through QNetworkAccessManager: Qt's
// TLS reads the PKCS#12 file and checks the agency's certificate against the system's authorities, and its HTTP
// client handles chunked answers and time limits. A manager is made for each post on the calling thread, which
// needs an event dispatcher (a QThread, or the main thread).

#include "aeat/aeat_transport.h"

#include <QSslConfiguration>
#include <QUrl>
#include <chrono>

struct AeatSettings;

class AeatHttpsTransport final : public AeatTransport {
public:
    // Opens the certificate with its password; throws std::runtime_error naming the file when it can not.
    explicit AeatHttpsTransport(const AeatSettings& settings,
                                std::chrono::milliseconds timeout = std::chrono::minutes(2));

    AeatReply post(const QByteArray& envelope) override;

private:
    QUrl m_endpoint;
    QSslConfiguration m_tls;
    std::chrono::milliseconds m_timeout;
};
