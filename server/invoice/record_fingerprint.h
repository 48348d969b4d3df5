#pragma once
// The fingerprint ("huella") of a billing record, as the tax agency's hash document gives it: the record's
// fields in a fixed order as `Name=value` pairs joined by `&` (values trimmed, an empty one kept as `Name=`),
// SHA-256 of its UTF-8 bytes, 64 upper-case hexadecimal characters. The previous record's fingerprint is one of the
// fields, which chains the records. Values are the texts the record's XML holds.

#include <QString>

struct RecordFingerprint {
    bool cancellation = false;
    // IDEmisorFactura, NumSerieFactura, FechaExpedicionFactura (dd-mm-yyyy); of the invoice cancelled for a record
    // of cancellation.
    QString sellerTaxId;
    QString invoiceNumber;
    QString issueDate;
    // TipoFactura, CuotaTotal, ImporteTotal: records of issue only.
    QString invoiceKind;
    QString vatTotal;
    QString total;
    // Empty for the first record of a chain.
    QString previous;
    // FechaHoraHusoGenRegistro
    QString generatedAt;

    QString input() const;
    QString value() const;
};
