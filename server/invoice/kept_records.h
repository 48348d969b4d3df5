#pragma once
// Reads the billing records back in chain order (seller tax id, then sequence) within one snapshot, a page at a time,
// so that a long history is gone through in constant memory.

#include <QString>
#include <functional>

class Database;

struct KeptRecord {
    QString sellerTaxId;
    qint64 sequence = 0;
    // ISSUE or CANCELLATION.
    QString kind;
    QString previousFingerprint;
    QString fingerprint;
    QString xml;
};

class KeptRecords final {
public:
    // `visit` is given each record in chain order until it answers false.
    static void inChainOrder(Database& database, const std::function<bool(const KeptRecord&)>& visit);
};
