#include "services/clients/response_text.h"

#include <QList>
#include <QStringDecoder>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {

struct ContentType {
    QByteArray mediaType;
    std::optional<QByteArray> charset;
};

QByteArray unquoted(QByteArray value) {
    value = value.trimmed();
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
        value = value.mid(1, value.size() - 2);
    return value;
}

ContentType parse(const QByteArray& header) {
    const QList<QByteArray> parts = header.split(';');
    ContentType result{parts.value(0).trimmed().toLower(), std::nullopt};
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray parameter = parts.at(i).trimmed();
        const qsizetype equals = parameter.indexOf('=');
        if (equals > 0 && parameter.left(equals).trimmed().toLower() == "charset")
            result.charset = unquoted(parameter.mid(equals + 1)).toLower();
    }
    return result;
}

QString decodeAscii(const QByteArray& body) {
    if (std::any_of(body.cbegin(), body.cend(), [](char byte) { return static_cast<unsigned char>(byte) > 0x7f; }))
        throw std::runtime_error("The answer is not valid US-ASCII text");
    return QString::fromLatin1(body);
}

QString decodeWith(QStringConverter::Encoding encoding, const QByteArray& body) {
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(body);
    if (decoder.hasError())
        throw std::runtime_error(
            QStringLiteral("The answer is not valid %1 text").arg(QLatin1String(decoder.name())).toStdString());
    return text;
}

} // namespace

QString ResponseText::decode(const QByteArray& body, const QByteArray& contentType) {
    const ContentType type = parse(contentType);
    if (!type.charset)
        return type.mediaType == "application/json" ? decodeWith(QStringConverter::Utf8, body)
                                                    : QString::fromLatin1(body);
    if (*type.charset == "us-ascii" || *type.charset == "ascii")
        return decodeAscii(body);
    const auto encoding = QStringConverter::encodingForName(type.charset->constData());
    if (!encoding || *encoding == QStringConverter::System)
        return QString::fromLatin1(body);
    return decodeWith(*encoding, body);
}
