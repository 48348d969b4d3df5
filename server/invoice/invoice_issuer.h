#pragma once
// Issues a sale's invoice when it is made final and cancels the issue when it is turned back. Issuing decides the
// kind: a client with a tax id gets a full invoice (F1) naming them; the walk-in client, or a client without tax id,
// a simplified one (F2) while the total is within the workshop's limit. It takes the next number of the seller's
// series for that kind and year, keeps the seller and buyer as the invoice prints them, and writes the billing
// record of issue; cancelling writes the record of cancellation. A return issues a rectifying invoice by difference of
// the invoice it takes goods back from (R1 of a full invoice, R5 of a simplified one) in a series of its own.

#include "invoice/invoice_issue.h"

#include <QSqlDatabase>
#include <optional>
#include <vector>

struct SaleLineRecord;
struct SaleRecord;
struct WorkshopRecord;

class InvoiceIssuer final {
public:
    InvoiceIssuer(QSqlDatabase db, qint64 nowMs) : m_db(std::move(db)), m_nowMs(nowMs) {}

    // Throws DomainError Invalid, saying what to do, when the workshop's seller identity is incomplete, it does not
    // sell in euros, the client's tax id is not a valid NIF, or a sale above the simplified invoice limit has no
    // client with a tax id. Nothing is kept then.
    InvoiceIssue issue(const QString& invoiceId, const SaleRecord& sale, const WorkshopRecord& workshop,
                       const std::vector<SaleLineRecord>& lines);
    void cancel(const InvoiceIssue& issue);
    // Issued by the seller, to the buyer, that `rectified` names; `total` (VAT included) and its VAT are the change,
    // negative for goods taken back. `description` says what the record of issue says was done.
    InvoiceIssue rectify(const InvoiceIssue& rectified, const WorkshopRecord& workshop, qint64 total,
                         qint64 vatBasisPoints, const QString& description);

private:
    std::optional<InvoiceBuyer> buyerOf(const SaleRecord& sale) const;
    // What the record of issue says was sold (DescripcionOperacion): the items' names.
    static QString descriptionOf(const std::vector<SaleLineRecord>& lines);

    QSqlDatabase m_db;
    qint64 m_nowMs;
};
