#include "app/dropping_proxy.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <memory>

DroppingProxy::DroppingProxy(const QString& targetBaseUrl, QObject* parent) : QObject(parent), m_target(targetBaseUrl) {
    connect(&m_server, &QTcpServer::newConnection, this, &DroppingProxy::accept);
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        qFatal("DroppingProxy cannot listen: %s", qPrintable(m_server.errorString()));
}

DroppingProxy::~DroppingProxy() {
    // Sockets still open go down with us; what they signal while they do must not reach a half-destroyed proxy.
    // Accepted sockets belong to the listening server, the onward ones to us.
    for (QTcpSocket* socket :
         findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly) + m_server.findChildren<QTcpSocket*>())
        socket->disconnect(this);
}

QString DroppingProxy::baseUrl() const {
    QUrl url = m_target;
    url.setPort(m_server.serverPort());
    return url.toString();
}

void DroppingProxy::dropNext(int count, QByteArrayList methods) {
    m_toDrop = count;
    m_dropMethods = std::move(methods);
}

void DroppingProxy::accept() {
    while (QTcpSocket* client = m_server.nextPendingConnection()) {
        client->setParent(this);
        if (m_unreachable) {
            ++m_refused;
            client->abort();
            client->deleteLater();
            continue;
        }
        relay(client);
    }
}

bool DroppingProxy::takeDrop(const QByteArray& request) {
    if (m_losingAnswers)
        return true;
    const QByteArray method = request.left(request.indexOf(' '));
    if (m_toDrop <= 0 || request == m_lastDropped || (!m_dropMethods.isEmpty() && !m_dropMethods.contains(method)))
        return false;
    --m_toDrop;
    m_lastDropped = request;
    return true;
}

void DroppingProxy::relay(QTcpSocket* client) {
    auto* server = new QTcpSocket(this);
    // What the client sent so far: the request, since every connection carries one.
    auto request = std::make_shared<QByteArray>();
    auto forward = [client, server, request] {
        const QByteArray bytes = client->readAll();
        request->append(bytes);
        server->write(bytes);
    };
    connect(server, &QTcpSocket::connected, this, forward);
    connect(client, &QTcpSocket::readyRead, this, [server, forward] {
        if (server->state() == QAbstractSocket::ConnectedState)
            forward();
    });
    auto answered = std::make_shared<bool>(false);
    connect(server, &QTcpSocket::readyRead, this, [this, client, server, request, answered] {
        if (!*answered && takeDrop(*request)) {
            // The server has applied the request and started answering; the client sees its connection end instead.
            forget(client, server);
            client->disconnectFromHost();
            server->abort();
            ++m_dropped;
            emit answerDropped();
            return;
        }
        *answered = true;
        client->write(server->readAll());
    });
    // The client's connection closes once what the server sent has gone out; then both sockets go.
    connect(server, &QTcpSocket::disconnected, this, [client, server] {
        client->write(server->readAll());
        client->disconnectFromHost();
    });
    connect(client, &QTcpSocket::disconnected, this, [this, client, server] {
        forget(client, server);
        server->abort();
    });
    connect(server, &QTcpSocket::errorOccurred, this, [this, client, server](QAbstractSocket::SocketError error) {
        if (error == QAbstractSocket::RemoteHostClosedError)
            return;
        forget(client, server);
        client->abort();
    });
    server->connectToHost(m_target.host(), static_cast<quint16>(m_target.port()));
}

void DroppingProxy::forget(QTcpSocket* client, QTcpSocket* server) {
    client->disconnect(this);
    server->disconnect(this);
    client->deleteLater();
    server->deleteLater();
}
