#pragma once
// Ids of stored records: random UUIDs, so that they reveal nothing about other users' records and never collide
// across processes.

#include <QString>
#include <QUuid>

class RecordId final {
public:
    static QString create() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }
};
