#pragma once
// A TCP proxy on 127.0.0.1 in front of a real server, for tests of requests the network layer resends. Each client
// connection gets a connection of its own to the server and the request goes through byte for byte. For the next
// requests asked to drop, the proxy closes the client's connection as soon as the server starts answering, before
// any byte of the answer reaches the client: the server has applied the request, the client has seen nothing.
//
//     DroppingProxy proxy(server.baseUrl());
//     BackendSettings::setBaseUrl(proxy.baseUrl());
//     proxy.dropNext(1, {"POST"});

#include <QByteArrayList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

class DroppingProxy final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DroppingProxy)

public:
    // `targetBaseUrl` is the server's "http://127.0.0.1:{port}/api/v1".
    explicit DroppingProxy(const QString& targetBaseUrl, QObject* parent = nullptr);
    ~DroppingProxy() override;

    // The target's base URL with the proxy's port.
    QString baseUrl() const;
    // The next `count` requests answered lose their answer; with `methods`, only requests of those methods count. The
    // network layer's resend of a request that lost its answer (the same bytes again) goes through, so that `count`
    // drops hit `count` different requests.
    void dropNext(int count = 1, QByteArrayList methods = {});
    // While unreachable, every connection is closed at once, unanswered and without reaching the server: the client
    // sees the server gone.
    void setUnreachable(bool unreachable) { m_unreachable = unreachable; }
    // Every answer from now on is thrown away after the server applied its request, the network layer's resends
    // included, until this is set back.
    void setLosingAnswers(bool losing) { m_losingAnswers = losing; }
    // Answers thrown away so far.
    int dropped() const { return m_dropped; }
    // Connections refused while unreachable.
    int refused() const { return m_refused; }

signals:
    void answerDropped();

private:
    void accept();
    void relay(QTcpSocket* client);
    // Whether the answer to a request of `method` is to be thrown away; counts it if so.
    bool takeDrop(const QByteArray& request);
    void forget(QTcpSocket* client, QTcpSocket* server);

    QUrl m_target;
    QTcpServer m_server;
    int m_toDrop = 0;
    QByteArrayList m_dropMethods;
    QByteArray m_lastDropped;
    int m_dropped = 0;
    bool m_unreachable = false;
    bool m_losingAnswers = false;
    int m_refused = 0;
};
