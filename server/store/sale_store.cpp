#include "store/sale_store.h"

#include "store/domain_error.h"
#include "store/record_id.h"
#include "store/sql_statement.h"
#include "store/workshop_store.h"

namespace {

const QString kSaleColumns = QStringLiteral("s.id, s.workshop_id, s.client_id, s.client_name, s.status,"
                                            " s.payment_method, s.notes, s.total_amount, s.currency, s.created_at");

SaleRecord readSale(const SqlStatement& row) {
    return {row.text(0),         row.text(1),         row.optionalText(2), row.optionalText(3), row.text(4),
            row.optionalText(5), row.optionalText(6), row.integer(7),      row.text(8),         row.integer(9)};
}

std::string lineField(std::size_t index, const std::string& field) {
    return "Field 'sale_items[" + std::to_string(index) + "]." + field + "'";
}

// Binds the filter's values in the order of the placeholders of filterCondition().
void bindFilter(SqlStatement& statement, const SaleFilter& filter) {
    statement.bind(filter.workshopId);
    if (filter.fromMs) {
        statement.bind(*filter.fromMs);
    }
    if (filter.untilMs) {
        statement.bind(*filter.untilMs);
    }
    if (filter.status) {
        statement.bind(*filter.status);
    }
    if (filter.statusNot) {
        statement.bind(*filter.statusNot);
    }
}

QString filterCondition(const SaleFilter& filter) {
    QString sql = QStringLiteral("s.workshop_id = ?");
    if (filter.fromMs) {
        sql += QStringLiteral(" AND s.created_at >= ?");
    }
    if (filter.untilMs) {
        sql += QStringLiteral(" AND s.created_at < ?");
    }
    if (filter.status) {
        sql += QStringLiteral(" AND s.status = ?");
    }
    if (filter.statusNot) {
        sql += QStringLiteral(" AND s.status <> ?");
    }
    return sql;
}

} // namespace

std::vector<SaleLineRecord> SaleStore::resolveLines(const WorkshopRecord& workshop, const NewSale& sale) const {
    std::vector<SaleLineRecord> lines;
    for (std::size_t i = 0; i < sale.lines.size(); ++i) {
        const auto& line = sale.lines[i];
        SqlStatement item(m_db, QStringLiteral("SELECT name, upc FROM items WHERE id = ? AND workshop_id = ?"));
        if (!item.bind(line.itemId).bind(workshop.id).exec()) {
            throw DomainError::invalid(lineField(i, "item_id") + " is not an item of this workshop");
        }
        qint64 gross = 0;
        if (__builtin_mul_overflow(line.price, line.quantity, &gross)) {
            throw DomainError::invalid(lineField(i, "quantity") + " is too large for its price");
        }
        if (line.discount > gross) {
            throw DomainError::invalid(lineField(i, "discount") + " is larger than the line's amount");
        }
        lines.push_back(
            {line.itemId, item.text(0), item.text(1), line.quantity, line.price, line.discount, gross - line.discount});
    }
    return lines;
}

SaleRecord SaleStore::create(const WorkshopRecord& workshop, const NewSale& sale, const QString& userId, qint64 nowMs) {
    SaleRecord stored{RecordId::create(), workshop.id, sale.clientId,     std::nullopt, sale.status, sale.paymentMethod,
                      sale.notes,         0,           workshop.currency, nowMs};
    if (sale.clientId) {
        SqlStatement client(m_db, QStringLiteral("SELECT name FROM clients WHERE id = ? AND workshop_id = ?"));
        if (!client.bind(*sale.clientId).bind(workshop.id).exec()) {
            throw DomainError::invalid("Field 'client_id' is not a client of this workshop");
        }
        stored.clientName = client.text(0);
    }
    const auto lines = resolveLines(workshop, sale);
    for (const auto& line : lines) {
        if (__builtin_add_overflow(stored.totalAmount, line.subtotal, &stored.totalAmount)) {
            throw DomainError::invalid("The sale's total is too large");
        }
    }
    SqlStatement(m_db, QStringLiteral("INSERT INTO sales (id, workshop_id, client_id, client_name, status,"
                                      " payment_method, notes, total_amount, currency, vat_basis_points, created_by,"
                                      " created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))
        .bind(stored.id)
        .bind(stored.workshopId)
        .bind(stored.clientId)
        .bind(stored.clientName)
        .bind(stored.status)
        .bind(stored.paymentMethod)
        .bind(stored.notes)
        .bind(stored.totalAmount)
        .bind(stored.currency)
        .bind(workshop.vatBasisPoints)
        .bind(userId)
        .bind(stored.createdAtMs)
        .exec();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& line = lines[i];
        SqlStatement(m_db, QStringLiteral("INSERT INTO sale_lines (sale_id, position, item_id, item_name, item_upc,"
                                          " quantity, price, discount, subtotal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"))
            .bind(stored.id)
            .bind(static_cast<qint64>(i))
            .bind(line.itemId)
            .bind(line.itemName)
            .bind(line.itemUpc)
            .bind(line.quantity)
            .bind(line.price)
            .bind(line.discount)
            .bind(line.subtotal)
            .exec();
    }
    return stored;
}

Page<SaleListRow> SaleStore::list(const SaleFilter& filter, qint64 page) const {
    Page<SaleListRow> result;
    result.number = page;
    const auto condition = filterCondition(filter);
    SqlStatement count(m_db, QStringLiteral("SELECT COUNT(*) FROM sales s WHERE %1").arg(condition));
    bindFilter(count, filter);
    result.total = count.exec() ? count.integer(0) : 0;
    if (!result.hasRows()) {
        return result;
    }
    SqlStatement rows(m_db, QStringLiteral("SELECT s.id, s.client_name, s.total_amount, s.currency, s.created_at,"
                                           " s.status, i.status FROM sales s"
                                           " LEFT JOIN invoices i ON i.sale_id = s.id WHERE %1"
                                           " ORDER BY s.created_at DESC, s.id DESC LIMIT ? OFFSET ?")
                                .arg(condition));
    bindFilter(rows, filter);
    rows.bind(Page<SaleListRow>::kSize).bind(result.offset());
    for (bool row = rows.exec(); row; row = rows.next()) {
        result.rows.push_back({rows.text(0), rows.optionalText(1), rows.integer(2), rows.text(3), rows.integer(4),
                               rows.text(5), rows.optionalText(6)});
    }
    return result;
}

SaleRecord SaleStore::requireOwned(const QString& saleId, const QString& ownerId) const {
    SqlStatement query(m_db, QStringLiteral("SELECT %1 FROM sales s JOIN workshops w ON w.id = s.workshop_id"
                                            " WHERE s.id = ? AND w.owner_id = ?")
                                 .arg(kSaleColumns));
    if (!query.bind(saleId).bind(ownerId).exec()) {
        throw DomainError::notFound("Sale");
    }
    return readSale(query);
}

std::vector<SaleLineRecord> SaleStore::lines(const QString& saleId) const {
    SqlStatement query(m_db, QStringLiteral("SELECT item_id, item_name, item_upc, quantity, price, discount, subtotal"
                                            " FROM sale_lines WHERE sale_id = ? ORDER BY position"));
    std::vector<SaleLineRecord> lines;
    for (bool row = query.bind(saleId).exec(); row; row = query.next()) {
        lines.push_back({query.text(0), query.text(1), query.text(2), query.integer(3), query.integer(4),
                         query.integer(5), query.integer(6)});
    }
    return lines;
}

void SaleStore::setNotes(const QString& saleId, const std::optional<QString>& notes) {
    SqlStatement(m_db, QStringLiteral("UPDATE sales SET notes = ? WHERE id = ?")).bind(notes).bind(saleId).exec();
}
