#pragma once
// How a batch reaches the tax agency's web service: one SOAP request posted, the answer as it came. The sender knows
// only this; the HTTPS client with the certificate (AeatHttpsTransport) fills it in.

#include <QByteArray>
#include <QString>

struct AeatReply {
    // False when no HTTP answer came (no connection, TLS refused, timed out); `error` says why.
    bool answered = false;
    int status = 0;
    QByteArray body;
    QString error;
};

class AeatTransport {
public:
    virtual ~AeatTransport() = default;
    virtual AeatReply post(const QByteArray& envelope) = 0;
};
