#include "app/test_jwt.h"

namespace {

QByteArray part(const QByteArray& bytes) {
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

} // namespace

QString TestJwt::withPayload(const QByteArray& payload) {
    return QString::fromLatin1(part(R"({"alg":"HS256","typ":"JWT"})") + '.' + part(payload) + '.' + part("signature"));
}

QString TestJwt::expiringIn(qint64 seconds, const QDateTime& now) {
    return withPayload(R"({"sub":"u1","exp":)" + QByteArray::number(now.toSecsSinceEpoch() + seconds) + '}');
}
