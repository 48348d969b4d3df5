#pragma once
// Access tokens shaped like the backend's (header.payload.signature, base64url without padding). The signature is
// not checked by the client, so it is a fixed dummy.

#include <QByteArray>
#include <QDateTime>
#include <QString>

class TestJwt final {
public:
    TestJwt() = delete;

    static QString withPayload(const QByteArray& payload);
    // "exp" = `seconds` after `now`.
    static QString expiringIn(qint64 seconds, const QDateTime& now = QDateTime::currentDateTimeUtc());
};
