#pragma once
// Certificates made for one test with the openssl tool, in a temporary folder: an authority, the stand-in agency's
// server certificate for 127.0.0.1 and a seller's client certificate as a password-protected PKCS#12 file.

#include <QString>
#include <QTemporaryDir>

class AeatTestCertificates final {
public:
    // Throws std::runtime_error when openssl fails.
    AeatTestCertificates();

    QString authority() const { return path("ca.pem"); }
    QString serverCertificate() const { return path("server.pem"); }
    QString serverKey() const { return path("server.key"); }
    QString clientPkcs12() const { return path("client.p12"); }
    QString passwordFile() const { return path("client.pass"); }
    static constexpr const char* kPassword = "contraseña de prueba";

private:
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    void openssl(const QStringList& arguments) const;

    QTemporaryDir m_dir;
};
