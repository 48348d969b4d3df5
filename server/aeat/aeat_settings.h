#pragma once
// How this server sends its billing records to the tax agency (VERI*FACTU): whether it sends at all, the agency's
// address, and the PKCS#12 certificate (of the seller or of its representative) the connection is made with. Read
// from a settings file; the certificate's password comes from a file or an environment variable, never from the
// command line, and is read only when the certificate is opened.

#include <QByteArray>
#include <QString>
#include <optional>

struct AeatSettings {
    static const QString kTestEndpoint;
    static const QString kProductionEndpoint;

    // Off, records are kept and wait, marked as not sent.
    bool sending = false;
    QString endpoint = kTestEndpoint;
    QString certificatePath;
    QString passwordFile;
    QString passwordVariable;
    // PEM certificates trusted besides the system's (a proxy of the deployment's own); empty for the system's only.
    QString caCertificatesPath;
    // Named in each batch's header when the certificate is a representative's rather than the seller's.
    QString representativeName;
    QString representativeTaxId;

    // The [aeat] group of an INI file; a missing file means sending is off. Throws std::runtime_error naming what is
    // wrong when sending is on and the settings can not work (not https, no certificate, no password source).
    static AeatSettings read(const QString& path);
    // Throws std::runtime_error naming the source (never its content) when it can not be read.
    QByteArray password() const;
};
