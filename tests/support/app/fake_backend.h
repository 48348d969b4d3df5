#pragma once
// An HTTP/1.1 backend on 127.0.0.1 (random port) for client tests. It records every request and answers from a
// script: per method and path a queue of one-shot answers, then a standing answer; anything unscripted gets 404
// {"message":"unscripted"}. Every answer closes its connection.
//
//     FakeBackend backend;
//     backend.on("GET", "/workshops", FakeResponse::json(200, R"([{"id":"w1"}])"));
//     backend.enqueue("POST", "/sales", FakeResponse::dropped());
//     ... QCOMPARE(backend.requests().size(), 1);

#include "app/fake_request.h"
#include "app/fake_response.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QQueue>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

class FakeBackend final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FakeBackend)

public:
    explicit FakeBackend(QObject* parent = nullptr);
    ~FakeBackend() override;

    // "http://127.0.0.1:{port}/api/v1"
    QString baseUrl() const;
    quint16 port() const;

    // Paths are under the base path: "/auth/login". A path may carry an exact query ("/items?upc=84"), whose script
    // then comes before the one of the bare path.
    void on(const QByteArray& method, const QByteArray& path, const FakeResponse& response);
    void enqueue(const QByteArray& method, const QByteArray& path, const FakeResponse& response);

    const QList<FakeRequest>& requests() const { return m_requests; }
    QList<FakeRequest> requestsTo(const QByteArray& method, const QByteArray& path) const;
    void clearRequests() { m_requests.clear(); }
    // Connections accepted so far.
    int connectionCount() const { return m_connections; }

signals:
    void requestReceived(const FakeRequest& request);

private:
    void accept();
    void read(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const FakeRequest& request);
    FakeResponse responseFor(const FakeRequest& request);

    QTcpServer m_server;
    QHash<QByteArray, QQueue<FakeResponse>> m_queued;
    QHash<QByteArray, FakeResponse> m_standing;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QList<FakeRequest> m_requests;
    int m_connections = 0;
};
