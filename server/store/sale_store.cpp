#include "store/sale_store.h"

#include "store/domain_error.h"
#include "store/invoice_number.h"
#include "store/local_day.h"
#include "store/record_id.h"
#include "store/search_words.h"
#include "store/sql_statement.h"
#include "store/workshop_store.h"

namespace {

const QString kSaleColumns = QStringLiteral("s.id, s.workshop_id, s.client_id, s.client_name, s.status,"
                                            " s.payment_method, s.notes, s.total_amount, s.currency, s.created_at,"
                                            " s.needs_review, s.vat_basis_points, s.cash_tendered, s.cash_change");

SaleRecord readSale(const SqlStatement& row) {
    return {row.text(0),
            row.text(1),
            row.optionalText(2),
            row.optionalText(3),
            row.text(4),
            row.optionalText(5),
            row.optionalText(6),
            row.integer(7),
            row.text(8),
            row.integer(9),
            row.integer(10) != 0,
            row.integer(11),
            row.optionalInteger(12),
            row.optionalInteger(13)};
}

std::string lineField(std::size_t index, const std::string& field) {
    return "Field 'sale_items[" + std::to_string(index) + "]." + field + "'";
}

std::string amountText(qint64 minorUnits) {
    return QStringLiteral("%1.%2").arg(minorUnits / 100).arg(minorUnits % 100, 2, 10, QLatin1Char('0')).toStdString();
}

// What the drawer gives back; less than the total handed over is not a cash payment.
qint64 cashChange(qint64 tendered, qint64 total) {
    if (tendered < total) {
        throw DomainError::invalid("Field 'cash_tendered' (" + amountText(tendered) +
                                   ") is less than the sale's total (" + amountText(total) + ")");
    }
    return tendered - total;
}

QString dayText(const QDate& day) {
    return day.toString(Qt::ISODate);
}

// Appends the filter's status conditions on `column`, and their values in placeholder order.
void addStatusConditions(QString& sql, std::vector<QString>& texts, const SaleFilter& filter, const QString& column) {
    if (filter.status) {
        sql += QStringLiteral(" AND %1 = ?").arg(column);
        texts.push_back(*filter.status);
    }
    if (filter.statusNot) {
        sql += QStringLiteral(" AND %1 <> ?").arg(column);
        texts.push_back(*filter.statusNot);
    }
}

} // namespace

std::vector<SaleLineRecord> SaleStore::resolveLines(const WorkshopRecord& workshop, const NewSale& sale) const {
    std::vector<SaleLineRecord> lines;
    for (std::size_t i = 0; i < sale.lines.size(); ++i) {
        const auto& line = sale.lines[i];
        SqlStatement item(m_db,
                          QStringLiteral("SELECT name, upc, price_sell FROM items WHERE id = ? AND workshop_id = ?"));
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
        lines.push_back({line.itemId, item.text(0), item.text(1), line.quantity, line.price, line.discount,
                         gross - line.discount, item.integer(2)});
    }
    return lines;
}

SaleRecord SaleStore::create(const WorkshopRecord& workshop, const NewSale& sale, const QString& userId, qint64 nowMs,
                             const std::optional<OperationKey>& operation) {
    SaleRecord stored{
        RecordId::create(), workshop.id, sale.clientId,     std::nullopt, sale.status, sale.paymentMethod,
        sale.notes,         0,           workshop.currency, nowMs,        false,       workshop.vatBasisPoints};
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
    if (sale.cashTendered) {
        stored.cashTendered = sale.cashTendered;
        stored.cashChange = cashChange(*sale.cashTendered, stored.totalAmount);
    }
    SqlStatement(m_db, QStringLiteral("INSERT INTO sales (id, workshop_id, client_id, client_name, status,"
                                      " payment_method, notes, total_amount, currency, vat_basis_points, created_by,"
                                      " created_at, operation_key, operation_digest, cash_tendered, cash_change)"
                                      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))
        .bind(stored.id)
        .bind(stored.workshopId)
        .bind(stored.clientId)
        .bind(stored.clientName)
        .bind(stored.status)
        .bind(stored.paymentMethod)
        .bind(stored.notes)
        .bind(stored.totalAmount)
        .bind(stored.currency)
        .bind(stored.vatBasisPoints)
        .bind(userId)
        .bind(stored.createdAtMs)
        .bind(operation ? std::optional(operation->key) : std::nullopt)
        .bind(operation ? std::optional(operation->digest) : std::nullopt)
        .bind(stored.cashTendered)
        .bind(stored.cashChange)
        .exec();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& line = lines[i];
        SqlStatement(m_db, QStringLiteral("INSERT INTO sale_lines (sale_id, position, item_id, item_name, item_upc,"
                                          " quantity, price, discount, subtotal, catalog_price)"
                                          " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))
            .bind(stored.id)
            .bind(static_cast<qint64>(i))
            .bind(line.itemId)
            .bind(line.itemName)
            .bind(line.itemUpc)
            .bind(line.quantity)
            .bind(line.price)
            .bind(line.discount)
            .bind(line.subtotal)
            .bind(line.catalogPrice)
            .exec();
    }
    countSale(workshop, stored);
    if (stored.clientName) {
        SearchWords(m_db).add(SearchWords::kSales, workshop.id, stored.id, SearchWords::ordinalOf(nowMs),
                              SearchWords::ofSale(*stored.clientName));
    }
    return stored;
}

std::optional<SaleRecord> SaleStore::earlier(const QString& userId, const OperationKey& operation) const {
    SqlStatement query(m_db, QStringLiteral("SELECT %1, s.operation_digest FROM sales s"
                                            " WHERE s.created_by = ? AND s.operation_key = ?")
                                 .arg(kSaleColumns));
    if (!query.bind(userId).bind(operation.key).exec()) {
        return std::nullopt;
    }
    operation.requireSameRequest(query.text(14));
    return readSale(query);
}

void SaleStore::markForReview(const QString& saleId) {
    SqlStatement(m_db, QStringLiteral("UPDATE sales SET needs_review = 1 WHERE id = ?")).bind(saleId).exec();
}

void SaleStore::countSale(const WorkshopRecord& workshop, const SaleRecord& sale) {
    SqlStatement(m_db,
                 QStringLiteral("INSERT INTO sale_day_counts (workshop_id, day, status, sales) VALUES (?, ?, ?, 1)"
                                " ON CONFLICT (workshop_id, day, status)"
                                " DO UPDATE SET sales = sale_day_counts.sales + 1"))
        .bind(workshop.id)
        .bind(dayText(LocalDay::dateAt(sale.createdAtMs, workshop.zone())))
        .bind(sale.status)
        .exec();
}

qint64 SaleStore::countSales(const WorkshopRecord& workshop, const SaleFilter& filter) const {
    if (!filter.search.isEmpty()) {
        return countFound(workshop, filter);
    }
    QString sql = QStringLiteral("SELECT COALESCE(SUM(sales), 0) FROM sale_day_counts WHERE workshop_id = ?");
    std::vector<QString> values{workshop.id};
    if (filter.fromDay) {
        sql += QStringLiteral(" AND day >= ?");
        values.push_back(dayText(*filter.fromDay));
    }
    if (filter.toDay) {
        sql += QStringLiteral(" AND day <= ?");
        values.push_back(dayText(*filter.toDay));
    }
    addStatusConditions(sql, values, filter, QStringLiteral("status"));
    SqlStatement count(m_db, sql);
    for (const auto& value : values) {
        count.bind(value);
    }
    return count.exec() ? count.integer(0) : 0;
}

qint64 SaleStore::countFound(const WorkshopRecord& workshop, const SaleFilter& filter) const {
    auto [sql, bounds, statuses] = conditions(workshop, filter);
    SqlStatement count(m_db, QStringLiteral("SELECT COUNT(*) FROM sales s WHERE ") + sql);
    bindConditions(count, workshop, filter, bounds, statuses);
    return count.exec() ? count.integer(0) : 0;
}

SaleStore::Conditions SaleStore::conditions(const WorkshopRecord& workshop, const SaleFilter& filter) {
    // A search keeps to the workshop through its words; the workshop's index would lead to reading all its sales.
    Conditions found{filter.search.isEmpty()
                         ? QStringLiteral("s.workshop_id = ?")
                         : QStringLiteral("s.id IN (SELECT row_id FROM (%1) found)")
                               .arg(SearchWords::found(QStringLiteral("scope_id = ?"), filter.search.size())),
                     {},
                     {}};
    if (filter.fromDay) {
        found.sql += QStringLiteral(" AND s.created_at >= ?");
        found.bounds.push_back(LocalDay::start(*filter.fromDay, workshop.zone()));
    }
    if (filter.toDay) {
        found.sql += QStringLiteral(" AND s.created_at < ?");
        found.bounds.push_back(LocalDay::start(filter.toDay->addDays(1), workshop.zone()));
    }
    addStatusConditions(found.sql, found.statuses, filter, QStringLiteral("s.status"));
    return found;
}

void SaleStore::bindConditions(SqlStatement& statement, const WorkshopRecord& workshop, const SaleFilter& filter,
                               const std::vector<qint64>& bounds, const std::vector<QString>& statuses) {
    if (filter.search.isEmpty()) {
        statement.bind(workshop.id);
    }
    SearchWords::bindFound(statement, SearchWords::kSales, workshop.id, filter.search);
    for (const auto bound : bounds) {
        statement.bind(bound);
    }
    for (const auto& status : statuses) {
        statement.bind(status);
    }
}

Page<SaleListRow> SaleStore::list(const WorkshopRecord& workshop, const SaleFilter& filter, qint64 page) const {
    Page<SaleListRow> result;
    result.number = page;
    result.total = countSales(workshop, filter);
    if (!result.hasRows()) {
        return result;
    }
    QString sql =
        QStringLiteral("SELECT s.id, s.client_name, s.total_amount, s.currency, s.created_at, s.status,"
                       " i.status, s.needs_review, ii.kind, ii.series, ii.series_year, ii.number,"
                       " i.series_year, i.number,"
                       " CASE WHEN EXISTS (SELECT 1 FROM sale_returns r WHERE r.sale_id = s.id) THEN 1 ELSE 0 END"
                       " FROM sales s LEFT JOIN invoices i ON i.sale_id = s.id"
                       " LEFT JOIN invoice_issues ii ON ii.id = i.issue_id WHERE ");
    const auto [where, bounds, statuses] = conditions(workshop, filter);
    sql += where + QStringLiteral(" ORDER BY s.created_at DESC, s.id DESC LIMIT ? OFFSET ?");
    SqlStatement rows(m_db, sql);
    bindConditions(rows, workshop, filter, bounds, statuses);
    rows.bind(Page<SaleListRow>::kSize).bind(result.offset());
    for (bool row = rows.exec(); row; row = rows.next()) {
        result.rows.push_back(
            {rows.text(0), rows.optionalText(1), rows.integer(2), rows.text(3), rows.integer(4), rows.text(5),
             rows.optionalText(6), rows.integer(7) != 0, rows.optionalText(8),
             InvoiceNumber::textOf(rows.optionalText(9), rows.optionalInteger(10), rows.optionalInteger(11),
                                   rows.optionalInteger(12), rows.optionalInteger(13)),
             rows.integer(14) != 0});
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
    SqlStatement query(m_db, QStringLiteral("SELECT item_id, item_name, item_upc, quantity, price, discount, subtotal,"
                                            " catalog_price, position, returned_quantity FROM sale_lines"
                                            " WHERE sale_id = ? ORDER BY position"));
    std::vector<SaleLineRecord> lines;
    for (bool row = query.bind(saleId).exec(); row; row = query.next()) {
        lines.push_back({query.text(0), query.text(1), query.text(2), query.integer(3), query.integer(4),
                         query.integer(5), query.integer(6), query.optionalInteger(7), query.integer(8),
                         query.integer(9)});
    }
    return lines;
}

bool SaleStore::countReturned(const QString& saleId, qint64 position, qint64 quantity) {
    SqlStatement update(m_db,
                        QStringLiteral("UPDATE sale_lines SET returned_quantity = returned_quantity + ?"
                                       " WHERE sale_id = ? AND position = ? AND returned_quantity + ? <= quantity"));
    update.bind(quantity).bind(saleId).bind(position).bind(quantity).exec();
    return update.rowsAffected() == 1;
}

void SaleStore::setNotes(const QString& saleId, const std::optional<QString>& notes) {
    SqlStatement(m_db, QStringLiteral("UPDATE sales SET notes = ? WHERE id = ?")).bind(notes).bind(saleId).exec();
}
