#pragma once
// Returns of a sale whose invoice is final: the chosen quantities of its lines, at most what was sold less what was
// already returned, go back to stock, and a rectifying invoice by difference is issued for them (InvoiceIssuer), all
// in the caller's transaction. Returns of one sale queue behind each other on the invoice's row, as changes of its
// status do, so the quantities left are read after any return before has committed.

#include "invoice/invoice_issue.h"
#include "store/operation_key.h"
#include "store/sale_returns.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

class StockLedger;
struct SaleLineRecord;
struct SaleRecord;
struct WorkshopRecord;

struct NewReturnLine {
    // The sale line's position in its sale.
    qint64 saleLine = 0;
    qint64 quantity = 0;
};

struct NewReturn {
    std::vector<NewReturnLine> lines;
    // How the money goes back to the client.
    QString paymentMethod;
};

// A return with its rectifying invoice and the invoice that one rectifies, as it is answered and printed.
struct IssuedReturn {
    SaleReturnRecord record;
    InvoiceIssue invoice;
    InvoiceIssue rectified;
    qint64 vatBasisPoints = 0;
};

class ReturnBook final {
public:
    ReturnBook(QSqlDatabase db, qint64 nowMs) : m_db(std::move(db)), m_nowMs(nowMs) {}

    // Throws DomainError: Conflict when the sale was cancelled or refunded, its invoice is not final (none, a
    // delivery note, cancelled, or made final before there were billing records) or a line has fewer units left to
    // return than asked; Invalid for a line that is not the sale's or is named twice. Nothing is kept then.
    IssuedReturn record(const SaleRecord& sale, const WorkshopRecord& workshop, const NewReturn& request,
                        StockLedger& ledger, const QString& userId, const std::optional<OperationKey>& operation);
    std::vector<IssuedReturn> ofSale(const SaleRecord& sale) const;
    IssuedReturn issued(SaleReturnRecord record, qint64 vatBasisPoints) const;

private:
    InvoiceIssue requireRectifiable(const SaleRecord& sale) const;
    static std::vector<SaleReturnLine> returnLines(const std::vector<SaleLineRecord>& sold, const NewReturn& request);
    // The counts' own condition refuses what the lock let through, should a writer ever skip the lock.
    void countReturned(const QString& saleId, const std::vector<SaleReturnLine>& lines);
    static void putStockBack(const QString& saleId, const std::vector<SaleReturnLine>& lines, StockLedger& ledger);
    static QString descriptionOf(const std::vector<SaleReturnLine>& lines);

    QSqlDatabase m_db;
    qint64 m_nowMs;
};
