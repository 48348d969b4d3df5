#pragma once
// Reads an ESC/POS print job back the way a receipt printer would: lines of text decoded from the character table
// the job selected, with the style they were printed in, the QR codes, cuts and drawer kicks. Anything a printer
// would not understand is listed as a problem rather than skipped.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct DecodedLine {
    QString text;
    qsizetype columns = 0;
    bool bold = false;
    bool doubleSize = false;
    int alignment = 0; // 0 left, 1 centre, 2 right
};

struct DecodedQr {
    QByteArray payload;
    int model = 0;
    int moduleSize = 0;
    int errorCorrection = 0; // 48 L, 49 M, 50 Q, 51 H
};

struct DecodedJob {
    bool initialised = false;
    QString table; // iconv's name of the table in use at the end
    QList<DecodedLine> lines;
    QList<DecodedQr> qrCodes;
    int cuts = 0;
    int drawerKicks = 0;
    QStringList problems;

    QStringList texts() const;
    // The first line whose text starts with `start`, or none.
    const DecodedLine* lineStartingWith(const QString& start) const;
};

class EscPosDecoder final {
public:
    EscPosDecoder() = delete;

    static DecodedJob decode(const QByteArray& bytes);
};
