#pragma once
// Gathers what an invoice PDF shows from the database: the workshop, the client (or none for the spot client), the
// sale's lines as they were sold, and the VAT rate and currency the sale was made with.

#include "invoice/invoice_document.h"

#include <QSqlDatabase>

struct InvoiceRecord;
struct SaleRecord;
struct WorkshopRecord;

class InvoiceDocumentLoader final {
public:
    explicit InvoiceDocumentLoader(QSqlDatabase db) : m_db(std::move(db)) {}

    InvoiceDocument load(const WorkshopRecord& workshop, const SaleRecord& sale, const InvoiceRecord& invoice,
                         InvoiceLanguage language) const;

private:
    std::optional<InvoiceClient> client(const SaleRecord& sale) const;
    qint64 saleVatBasisPoints(const QString& saleId) const;
    std::optional<qint64> finalizedAtMs(const QString& invoiceId) const;

    QSqlDatabase m_db;
};
