#pragma once
// The invoice of a sale and its two states: a preliminary invoice (an albarán) leaves stock alone; making it final
// takes the sold quantities out of stock and, the first time, gives it the next number of its workshop's series for
// the year; making it preliminary again puts the quantities back. The number, once given, stays.

#include <QSqlDatabase>
#include <QString>
#include <optional>

class StockLedger;
struct SaleRecord;
struct WorkshopRecord;

struct InvoiceRecord {
    QString id;
    QString saleId;
    QString type;
    QString status;
    std::optional<qint64> year;
    std::optional<qint64> number;
    qint64 createdAtMs = 0;
};

class InvoiceBook final {
public:
    InvoiceBook(QSqlDatabase db, qint64 nowMs) : m_db(std::move(db)), m_nowMs(nowMs) {}

    std::optional<InvoiceRecord> forSale(const QString& saleId) const;
    // Throws DomainError Conflict when the sale already has an invoice.
    InvoiceRecord createPreliminary(const SaleRecord& sale);
    // Throws DomainError NotFound when the sale has no invoice, Conflict naming the item when stock would go
    // below zero. Setting the status the invoice already has changes nothing.
    InvoiceRecord setStatus(const SaleRecord& sale, const WorkshopRecord& workshop, const QString& status,
                            StockLedger& ledger);

private:
    // Throws DomainError Invalid naming the fields an invoice needs that the workshop has not given.
    static void requireSeller(const WorkshopRecord& workshop);
    void moveStock(const SaleRecord& sale, bool takeOut, StockLedger& ledger);

    QSqlDatabase m_db;
    qint64 m_nowMs;
};
