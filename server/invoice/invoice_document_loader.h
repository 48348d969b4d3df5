#pragma once
// Gathers what an invoice PDF shows from the database: the workshop and its seller identity, the client (or none
// for the spot client), the sale's lines as they were sold, and the VAT rate and currency the sale was made with.
// An issued invoice shows its kind, number, day, seller and buyer as they were issued; a return's rectifying invoice
// shows the same of its own issue, the invoice it rectifies and the lines taken back, negative.

#include "invoice/invoice_document.h"

#include <QSqlDatabase>

struct InvoiceIssue;
struct InvoiceRecord;
struct IssuedReturn;
struct SaleRecord;
struct WorkshopRecord;

class InvoiceDocumentLoader final {
public:
    explicit InvoiceDocumentLoader(QSqlDatabase db) : m_db(std::move(db)) {}

    InvoiceDocument load(const WorkshopRecord& workshop, const SaleRecord& sale, const InvoiceRecord& invoice,
                         InvoiceLanguage language) const;
    InvoiceDocument loadReturn(const WorkshopRecord& workshop, const SaleRecord& sale, const IssuedReturn& issued,
                               InvoiceLanguage language) const;

private:
    std::optional<InvoiceClient> client(const SaleRecord& sale) const;
    static std::optional<InvoiceClient> issuedClient(const SaleRecord& sale, const InvoiceIssue& issue);
    std::optional<qint64> finalizedAtMs(const QString& invoiceId) const;

    QSqlDatabase m_db;
};
