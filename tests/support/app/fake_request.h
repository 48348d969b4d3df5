#pragma once
// One request as the fake backend received it, byte for byte.

#include <QByteArray>
#include <QList>
#include <QPair>

struct FakeRequest {
    QByteArray method;
    QByteArray path;  // under the base path "/api/v1", without the query: "/inventories"
    QByteArray query; // raw, without "?"; empty when the target had none
    bool hasQuery = false;
    QList<QPair<QByteArray, QByteArray>> headers; // in the order sent, names as sent
    QByteArray body;

    // The first header of that name (case-insensitive), or a null array.
    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
};
