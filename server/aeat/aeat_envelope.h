#pragma once
// The SOAP request that carries a batch of billing records to the tax agency (SuministroLR.xsd): the header names
// the seller (ObligadoEmision) and, when the certificate is not the seller's, its representative; then one
// RegistroFactura per record, each holding the record exactly as it was kept.

#include <QByteArray>
#include <QString>
#include <vector>

struct AeatParty {
    QString name;
    QString taxId;
};

class AeatEnvelope final {
public:
    static constexpr int kMaxRecords = 1000;

    // `records` are the kept XML texts, in chain order; at most kMaxRecords.
    static QByteArray build(const AeatParty& seller, const AeatParty& representative,
                            const std::vector<QString>& records);

    static const QString kBatchNamespace;
};
