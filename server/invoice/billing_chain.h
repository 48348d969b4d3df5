#pragma once
// Appends billing records to their seller's chain: a record of issue when an invoice is issued, a record of
// cancellation when the issue is cancelled. Each names the record before it and carries a fingerprint over its own
// fields and that record's fingerprint. The chain's row is locked while a record is appended, so records made at
// the same moment by several server processes queue into one chain instead of forking it. A record's time is the
// Spanish local time with its offset, never before the chain's previous record.

#include "invoice/billing_record_xml.h"
#include "invoice/invoice_issue.h"

#include <QSqlDatabase>
#include <optional>

class BillingChain final {
public:
    BillingChain(QSqlDatabase db, qint64 nowMs) : m_db(std::move(db)), m_nowMs(nowMs) {}

    // A rectifying invoice's record names the issue it rectifies.
    void recordIssue(const InvoiceIssue& issue, const QString& description, qint64 vatBasisPoints,
                     const std::optional<InvoiceIssue>& rectified = std::nullopt);
    void recordCancellation(const InvoiceIssue& issue);

    // "2026-12-15T10:20:30+01:00": the instant in Spain's peninsular time, as a record states it.
    static QString spanishTime(qint64 ms);

private:
    struct Place {
        qint64 sequence = 0;
        std::optional<ChainLink> previous;
        qint64 atMs = 0;
    };
    // Locks the seller's chain and gives the new record's place in it.
    Place nextPlace(const QString& sellerTaxId);
    void append(const InvoiceIssue& issue, const QString& kind, const Place& place, const QString& fingerprint,
                const QString& xml);

    QSqlDatabase m_db;
    qint64 m_nowMs;
};
