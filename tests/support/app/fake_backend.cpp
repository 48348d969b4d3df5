/*
 * Runs a loopback HTTP server that answers from a script. accept() gives each new socket an empty
 * buffer in m_buffers. read() appends incoming bytes and calls parse() until a whole request has
 * arrived, then records it, emits requestReceived and passes it to answer(). answer() takes a
 * response from responseFor(), writes its serialise() bytes unless the response is dropped, and
 * closes the connection. Scripts and lookups share routeKey(), so on() and enqueue() must spell
 * the method and path as parse() leaves them, with the base path removed.
 */
#include "app/fake_backend.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <optional>

namespace {

const QByteArray kBasePath = "/api/v1";

// Scripts and lookups share this key: ("GET", "/sales") gives "GET /sales", and a path with a
// query keeps its "?..." inside the key.
QByteArray routeKey(const QByteArray& method, const QByteArray& path) {
    return method + ' ' + path;
}

// The request in `buffer`, once its headers and its whole Content-Length body are there.
std::optional<FakeRequest> parse(const QByteArray& buffer) {
    // Nothing is returned until the blank line that ends the headers has arrived, so a request
    // split over several reads is parsed again on the next readyRead.
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return std::nullopt;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    // "GET /api/v1/items?upc=84 HTTP/1.1" yields method "GET" and target "/api/v1/items?upc=84",
    // which is split next into path "/items" and query "upc=84".
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    FakeRequest request;
    request.method = requestLine.value(0);
    QByteArray target = requestLine.value(1);
    const qsizetype question = target.indexOf('?');
    if (question >= 0) {
        request.hasQuery = true;
        request.query = target.mid(question + 1);
        target = target.left(question);
    }
    // Only a target under the base path is shortened, so "/api/v1/items" becomes "/items"; any
    // other target is kept whole.
    request.path = target.startsWith(kBasePath) ? target.mid(kBasePath.size()) : target;
    qsizetype contentLength = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        // Lines with no name before a colon are skipped, including empty lines and lines that
        // start with a colon.
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.append({name, value});
        // The name is matched case-insensitively. A missing or non-numeric value leaves 0, which
        // means an empty body.
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            contentLength = value.toLongLong();
    }
    const qsizetype bodyStart = headerEnd + 4;
    // If the headers end at offset 100 and Content-Length is 10, the body starts at 104 and the
    // buffer needs at least 114 bytes; anything shorter waits for the next read.
    if (buffer.size() - bodyStart < contentLength)
        return std::nullopt;
    request.body = buffer.mid(bodyStart, contentLength);
    return request;
}

QByteArray serialise(const FakeResponse& response) {
    // The reason phrase is "Scripted" whatever the status code.
    QByteArray wire = "HTTP/1.1 " + QByteArray::number(response.status) + " Scripted\r\n";
    for (const auto& [name, value] : response.headers)
        wire += name + ": " + value + "\r\n";
    // Content-Length is computed from the actual body and follows the script's own headers.
    wire += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    wire += "Connection: close\r\n\r\n";
    return wire + response.body;
}

} // namespace

FakeBackend::FakeBackend(QObject* parent) : QObject(parent) {
    connect(&m_server, &QTcpServer::newConnection, this, &FakeBackend::accept);
    // Port 0 lets the system pick a free port, which port() then reports. If listening fails, the
    // whole test process stops.
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        qFatal("FakeBackend cannot listen: %s", qPrintable(m_server.errorString()));
}

QString FakeBackend::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(QString::fromLatin1(kBasePath));
}

quint16 FakeBackend::port() const {
    return m_server.serverPort();
}

void FakeBackend::on(const QByteArray& method, const QByteArray& path, const FakeResponse& response) {
    m_standing.insert(routeKey(method, path), response);
}

void FakeBackend::enqueue(const QByteArray& method, const QByteArray& path, const FakeResponse& response) {
    m_queued[routeKey(method, path)].enqueue(response);
}

FakeBackend::~FakeBackend() {
    // Connections still open go down after the buffers, including those already answered: they must not call back
    // into us.
    for (QTcpSocket* socket : m_server.findChildren<QTcpSocket*>())
        socket->disconnect(this);
}

QList<FakeRequest> FakeBackend::requestsTo(const QByteArray& method, const QByteArray& path) const {
    QList<FakeRequest> matching;
    for (const FakeRequest& request : m_requests)
        if (request.method == method && request.path == path)
            matching.append(request);
    return matching;
}

void FakeBackend::accept() {
    // The loop drains every pending connection, because a single newConnection signal can cover
    // several.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        ++m_connections;
        // read() ignores any socket that has no buffer entry.
        m_buffers.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            // deleteLater is used because the socket is still emitting its own signal at this
            // point.
            socket->deleteLater();
        });
    }
}

void FakeBackend::read(QTcpSocket* socket) {
    const auto buffer = m_buffers.find(socket);
    if (buffer == m_buffers.end())
        return;
    buffer->append(socket->readAll());
    const std::optional<FakeRequest> request = parse(*buffer);
    if (!request)
        return;
    // One request per connection: the client closes after the answer, and so do we.
    m_buffers.erase(buffer);
    m_requests.append(*request);
    emit requestReceived(*request);
    answer(socket, *request);
}

void FakeBackend::answer(QTcpSocket* socket, const FakeRequest& request) {
    const FakeResponse response = responseFor(request);
    // The response is captured by value, so a delayed send still has it after responseFor()'s
    // result is gone.
    auto send = [socket, response] {
        if (!response.drop)
            socket->write(serialise(response));
        socket->disconnectFromHost();
    };
    if (response.delay.count() > 0)
        QTimer::singleShot(response.delay, socket, send);
    else
        send();
}

FakeResponse FakeBackend::responseFor(const FakeRequest& request) {
    // A script for the path with this exact query comes first, then the one for the path.
    QList<QByteArray> keys{routeKey(request.method, request.path)};
    if (request.hasQuery)
        keys.prepend(routeKey(request.method, request.path + '?' + request.query));
    for (const QByteArray& key : keys) {
        auto queued = m_queued.find(key);
        // Within each key, a queued answer wins over the standing one. An exhausted queue falls
        // through to the standing answer.
        if (queued != m_queued.end() && !queued->isEmpty())
            return queued->dequeue();
        auto standing = m_standing.constFind(key);
        if (standing != m_standing.cend())
            return *standing;
    }
    return FakeResponse::json(404, R"({"message":"unscripted"})");
}
