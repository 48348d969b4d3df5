#pragma once
// The invoice of a sale and its two states: a preliminary invoice (an albarán) leaves stock alone; making it final
// takes the sold quantities out of stock and issues it (InvoiceIssuer: its kind and the next number of its seller's
// series); making it preliminary again puts the quantities back and cancels that issue, whose number is never given
// again. A cancelled or refunded sale gets no invoice.

#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

class StockLedger;
struct SaleLineRecord;
struct SaleRecord;
struct WorkshopRecord;

struct InvoiceRecord {
    QString id;
    QString saleId;
    QString type;
    QString status;
    // Of its latest issue, else of the workshop's series before there were kinds; none until first made final.
    std::optional<qint64> year;
    std::optional<qint64> number;
    qint64 createdAtMs = 0;
    // Of its latest issue: F1 or F2, "F2026-000001", and whether that issue stands (ISSUED) or was cancelled.
    std::optional<QString> kind;
    std::optional<QString> numberText;
    std::optional<QString> recordState;
    std::optional<QString> issueId;
};

class InvoiceBook final {
public:
    InvoiceBook(QSqlDatabase db, qint64 nowMs) : m_db(std::move(db)), m_nowMs(nowMs) {}

    std::optional<InvoiceRecord> forSale(const QString& saleId) const;
    // Throws DomainError Conflict when the sale already has an invoice or was cancelled or refunded.
    InvoiceRecord createPreliminary(const SaleRecord& sale);
    // Throws DomainError NotFound when the sale has no invoice, Conflict naming the item when stock would go
    // below zero, when the sale was cancelled or refunded or when a final invoice with returns would be turned back
    // to preliminary, and Invalid when the invoice can not be issued
    // (InvoiceIssuer). Setting the status the invoice already has changes nothing.
    InvoiceRecord setStatus(const SaleRecord& sale, const WorkshopRecord& workshop, const QString& status,
                            StockLedger& ledger);
    // A paid sale's invoice, made and issued at once.
    InvoiceRecord issuePaid(const SaleRecord& sale, const WorkshopRecord& workshop, StockLedger& ledger);

private:
    static void requireInvoiceable(const SaleRecord& sale);
    void requireNoReturns(const SaleRecord& sale, const InvoiceRecord& invoice) const;
    void moveStock(const SaleRecord& sale, const std::vector<SaleLineRecord>& lines, bool takeOut, StockLedger& ledger);

    QSqlDatabase m_db;
    qint64 m_nowMs;
};
