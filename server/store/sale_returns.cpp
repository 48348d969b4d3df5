#include "store/sale_returns.h"

#include "store/domain_error.h"
#include "store/sql_statement.h"

namespace {

const QString kColumns = QStringLiteral("r.id, r.sale_id, r.workshop_id, r.issue_id, r.payment_method, r.total_amount,"
                                        " r.vat_amount, r.created_at");

SaleReturnRecord readReturn(const SqlStatement& row) {
    return {row.text(0),    row.text(1),    row.text(2),    row.text(3), row.text(4),
            row.integer(5), row.integer(6), row.integer(7), {}};
}

} // namespace

void SaleReturns::add(const SaleReturnRecord& record, const QString& userId,
                      const std::optional<OperationKey>& operation) {
    SqlStatement(m_db, QStringLiteral("INSERT INTO sale_returns (id, sale_id, workshop_id, issue_id, payment_method,"
                                      " total_amount, vat_amount, created_by, created_at, operation_key,"
                                      " operation_digest) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))
        .bind(record.id)
        .bind(record.saleId)
        .bind(record.workshopId)
        .bind(record.issueId)
        .bind(record.paymentMethod)
        .bind(record.total)
        .bind(record.vat)
        .bind(userId)
        .bind(record.createdAtMs)
        .bind(operation ? std::optional(operation->key) : std::nullopt)
        .bind(operation ? std::optional(operation->digest) : std::nullopt)
        .exec();
    for (std::size_t i = 0; i < record.lines.size(); ++i) {
        const auto& line = record.lines[i];
        SqlStatement(m_db, QStringLiteral("INSERT INTO sale_return_lines (return_id, position, sale_line, item_id,"
                                          " item_name, item_upc, quantity, price, amount)"
                                          " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"))
            .bind(record.id)
            .bind(static_cast<qint64>(i))
            .bind(line.saleLine)
            .bind(line.itemId)
            .bind(line.itemName)
            .bind(line.itemUpc)
            .bind(line.quantity)
            .bind(line.price)
            .bind(line.amount)
            .exec();
    }
}

std::vector<SaleReturnRecord> SaleReturns::ofSale(const QString& saleId) const {
    // In the order they were issued: returns made in the same millisecond by their rectifying invoices' numbers.
    SqlStatement query(m_db, QStringLiteral("SELECT %1 FROM sale_returns r JOIN invoice_issues i ON i.id = r.issue_id"
                                            " WHERE r.sale_id = ? ORDER BY r.created_at, i.series_year, i.number")
                                 .arg(kColumns));
    std::vector<SaleReturnRecord> records;
    for (bool row = query.bind(saleId).exec(); row; row = query.next()) {
        records.push_back(readReturn(query));
    }
    for (auto& record : records) {
        record = withLines(std::move(record));
    }
    return records;
}

bool SaleReturns::anyOfSale(const QString& saleId) const {
    return SqlStatement(m_db, QStringLiteral("SELECT 1 FROM sale_returns WHERE sale_id = ?")).bind(saleId).exec();
}

SaleReturnRecord SaleReturns::requireOwned(const QString& returnId, const QString& ownerId) const {
    SqlStatement query(m_db, QStringLiteral("SELECT %1 FROM sale_returns r JOIN workshops w ON w.id = r.workshop_id"
                                            " WHERE r.id = ? AND w.owner_id = ?")
                                 .arg(kColumns));
    if (!query.bind(returnId).bind(ownerId).exec()) {
        throw DomainError::notFound("Return");
    }
    return withLines(readReturn(query));
}

std::optional<SaleReturnRecord> SaleReturns::earlier(const QString& userId, const OperationKey& operation) const {
    SqlStatement query(m_db, QStringLiteral("SELECT %1, r.operation_digest FROM sale_returns r"
                                            " WHERE r.created_by = ? AND r.operation_key = ?")
                                 .arg(kColumns));
    if (!query.bind(userId).bind(operation.key).exec()) {
        return std::nullopt;
    }
    operation.requireSameRequest(query.text(8));
    return withLines(readReturn(query));
}

SaleReturnRecord SaleReturns::withLines(SaleReturnRecord record) const {
    SqlStatement query(m_db, QStringLiteral("SELECT sale_line, item_id, item_name, item_upc, quantity, price, amount"
                                            " FROM sale_return_lines WHERE return_id = ? ORDER BY position"));
    for (bool row = query.bind(record.id).exec(); row; row = query.next()) {
        record.lines.push_back({query.integer(0), query.text(1), query.text(2), query.text(3), query.integer(4),
                                query.integer(5), query.integer(6)});
    }
    return record;
}
