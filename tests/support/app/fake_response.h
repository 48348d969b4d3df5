#pragma once
// A scripted answer of the fake backend: status, headers and body, optionally sent late, or no answer at all (the
// connection is closed unanswered, which the client sees as a transport failure).

#include <QByteArray>
#include <QList>
#include <QPair>

#include <chrono>

struct FakeResponse {
    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    std::chrono::milliseconds delay{0};
    bool drop = false;

    // With "Content-Type: application/json".
    static FakeResponse json(int status, const QByteArray& body);
    // With the given Content-Type, or none when `contentType` is null.
    static FakeResponse raw(int status, const QByteArray& contentType, const QByteArray& body);
    static FakeResponse dropped();

    FakeResponse after(std::chrono::milliseconds wait) const;
};
