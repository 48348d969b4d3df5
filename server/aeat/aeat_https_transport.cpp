#include "aeat/aeat_https_transport.h"

#include "aeat/aeat_settings.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslKey>
#include <stdexcept>

namespace {

QSslConfiguration clientTls(const AeatSettings& settings) {
    QFile file(settings.certificatePath);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("the AEAT certificate " + settings.certificatePath.toStdString() + " can not be read");
    }
    QSslKey key;
    QSslCertificate certificate;
    QList<QSslCertificate> chain;
    if (!QSslCertificate::importPkcs12(&file, &key, &certificate, &chain, settings.password())) {
        throw std::runtime_error("the AEAT certificate " + settings.certificatePath.toStdString() +
                                 " is not a PKCS#12 file that opens with the password given");
    }
    auto tls = QSslConfiguration::defaultConfiguration();
    tls.setPrivateKey(key);
    tls.setLocalCertificate(certificate);
    tls.setLocalCertificateChain(QList<QSslCertificate>{certificate} + chain);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    if (!settings.caCertificatesPath.isEmpty()) {
        const auto extra = QSslCertificate::fromPath(settings.caCertificatesPath);
        if (extra.isEmpty()) {
            throw std::runtime_error("no PEM certificate in " + settings.caCertificatesPath.toStdString());
        }
        tls.addCaCertificates(extra);
    }
    return tls;
}

} // namespace

AeatHttpsTransport::AeatHttpsTransport(const AeatSettings& settings, std::chrono::milliseconds timeout)
    : m_endpoint(settings.endpoint), m_tls(clientTls(settings)), m_timeout(timeout) {}

AeatReply AeatHttpsTransport::post(const QByteArray& envelope) {
    QNetworkAccessManager network;
    QNetworkRequest request(m_endpoint);
    request.setSslConfiguration(m_tls);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml; charset=utf-8"));
    request.setRawHeader(QByteArrayLiteral("SOAPAction"), QByteArrayLiteral("\"\""));
    request.setTransferTimeout(static_cast<int>(m_timeout.count()));
    // A refused record is answered with 200; a refused batch comes as a SOAP fault with 500 and its body.
    QNetworkReply* reply = network.post(request, envelope);
    QEventLoop done;
    QObject::connect(reply, &QNetworkReply::finished, &done, &QEventLoop::quit);
    done.exec();
    AeatReply result;
    const auto status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    result.answered = status.isValid();
    result.status = status.toInt();
    result.body = reply->readAll();
    if (!result.answered) {
        result.error = reply->errorString();
    }
    return result;
}
