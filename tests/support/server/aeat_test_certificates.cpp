#include "server/aeat_test_certificates.h"

#include <QFile>
#include <QProcess>
#include <stdexcept>

AeatTestCertificates::AeatTestCertificates() {
    QFile password(passwordFile());
    password.open(QIODevice::WriteOnly);
    password.write(QByteArray(kPassword) + '\n');
    password.close();
    const QStringList newKey = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes"};
    openssl(
        QStringList{"req", "-x509"} + newKey +
        QStringList{"-keyout", path("ca.key"), "-out", path("ca.pem"), "-days", "2", "-subj", "/CN=Stand-in AEAT CA"});
    QFile extensions(path("server.ext"));
    extensions.open(QIODevice::WriteOnly);
    extensions.write("subjectAltName=IP:127.0.0.1\n");
    extensions.close();
    for (const char* who : {"server", "client"}) {
        const QString name = QString::fromLatin1(who);
        openssl(QStringList{"req"} + newKey +
                QStringList{"-keyout", path(qPrintable(name + ".key")), "-out", path(qPrintable(name + ".csr")),
                            "-subj", "/CN=" + name});
        QStringList sign = {"x509",
                            "-req",
                            "-in",
                            path(qPrintable(name + ".csr")),
                            "-CA",
                            path("ca.pem"),
                            "-CAkey",
                            path("ca.key"),
                            "-CAcreateserial",
                            "-out",
                            path(qPrintable(name + ".pem")),
                            "-days",
                            "2"};
        if (name == QLatin1String("server")) {
            sign << "-extfile" << path("server.ext");
        }
        openssl(sign);
    }
    openssl({"pkcs12", "-export", "-inkey", path("client.key"), "-in", path("client.pem"), "-out", path("client.p12"),
             "-passout", QStringLiteral("file:") + passwordFile()});
}

void AeatTestCertificates::openssl(const QStringList& arguments) const {
    QProcess process;
    process.start(QStringLiteral("openssl"), arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        throw std::runtime_error("openssl " + arguments.join(' ').toStdString() +
                                 " failed: " + process.readAllStandardError().toStdString());
    }
}
