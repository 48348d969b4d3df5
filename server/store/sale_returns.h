#pragma once
// The sale_returns table and its lines: what each return took back of a sale, for how much, how it was refunded and
// which rectifying invoice it was issued under. A return sent under an Idempotency-Key keeps that key (unique per
// user) for ever, so that a repeat long after is answered with this return.

#include "store/operation_key.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

struct SaleReturnLine {
    // The sale line's position in its sale.
    qint64 saleLine = 0;
    QString itemId;
    QString itemName;
    QString itemUpc;
    // Units taken back.
    qint64 quantity = 0;
    // The unit price the line was sold at.
    qint64 price = 0;
    // What is refunded for them: negative, the line's share of its subtotal.
    qint64 amount = 0;
};

struct SaleReturnRecord {
    QString id;
    QString saleId;
    QString workshopId;
    // The rectifying invoice's issue (invoice_issues).
    QString issueId;
    QString paymentMethod;
    // Negative, VAT included; and the VAT in it.
    qint64 total = 0;
    qint64 vat = 0;
    qint64 createdAtMs = 0;
    std::vector<SaleReturnLine> lines;
};

class SaleReturns final {
public:
    explicit SaleReturns(QSqlDatabase db) : m_db(std::move(db)) {}

    // With an operation, the return keeps its key.
    void add(const SaleReturnRecord& record, const QString& userId, const std::optional<OperationKey>& operation);
    // Oldest first.
    std::vector<SaleReturnRecord> ofSale(const QString& saleId) const;
    bool anyOfSale(const QString& saleId) const;
    // Throws DomainError NotFound when the return does not exist or its workshop belongs to someone else.
    SaleReturnRecord requireOwned(const QString& returnId, const QString& ownerId) const;
    // The return the user already recorded under this key; throws DomainError Invalid when that was another request.
    std::optional<SaleReturnRecord> earlier(const QString& userId, const OperationKey& operation) const;

private:
    SaleReturnRecord withLines(SaleReturnRecord record) const;

    QSqlDatabase m_db;
};
