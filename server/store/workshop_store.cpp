#include "store/workshop_store.h"

#include "store/domain_error.h"
#include "store/record_id.h"
#include "store/sale_codes.h"
#include "store/sql_statement.h"

namespace {

const QString kColumns = QStringLiteral(
    "id, name, currency, vat_basis_points, low_stock_threshold, time_zone, created_at, seller_legal_name,"
    " seller_tax_id, seller_street, seller_postal_code, seller_town, seller_province, seller_phone, seller_email,"
    " simplified_invoice_limit");

WorkshopRecord readWorkshop(const SqlStatement& row) {
    const SellerIdentity seller{row.optionalText(7),  row.optionalText(8),  row.optionalText(9),  row.optionalText(10),
                                row.optionalText(11), row.optionalText(12), row.optionalText(13), row.optionalText(14)};
    return {row.text(0), row.text(1),    row.text(2), row.integer(3), row.integer(4),
            row.text(5), row.integer(6), seller,      row.integer(15)};
}

SqlStatement& bindSeller(SqlStatement& statement, const SellerIdentity& seller) {
    return statement.bind(seller.legalName)
        .bind(seller.taxId)
        .bind(seller.street)
        .bind(seller.postalCode)
        .bind(seller.town)
        .bind(seller.province)
        .bind(seller.phone)
        .bind(seller.email);
}

} // namespace

QTimeZone WorkshopRecord::zone() const {
    const QTimeZone named(timeZone.toUtf8());
    return named.isValid() ? named : QTimeZone::utc();
}

WorkshopRecord WorkshopStore::create(const QString& ownerId, WorkshopRecord workshop) {
    workshop.id = RecordId::create();
    SqlStatement insert(m_db, QStringLiteral("INSERT INTO workshops (id, owner_id, name, currency, vat_basis_points,"
                                             " low_stock_threshold, time_zone, created_at, simplified_invoice_limit,"
                                             " seller_legal_name, seller_tax_id, seller_street, seller_postal_code,"
                                             " seller_town, seller_province, seller_phone, seller_email)"
                                             " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    insert.bind(workshop.id)
        .bind(ownerId)
        .bind(workshop.name)
        .bind(workshop.currency)
        .bind(workshop.vatBasisPoints)
        .bind(workshop.lowStockThreshold)
        .bind(workshop.timeZone)
        .bind(workshop.createdAtMs)
        .bind(workshop.simplifiedInvoiceLimit);
    bindSeller(insert, workshop.seller).exec();
    return workshop;
}

void WorkshopStore::setSeller(const QString& id, const SellerIdentity& seller) {
    SqlStatement update(m_db, QStringLiteral("UPDATE workshops SET seller_legal_name = ?, seller_tax_id = ?,"
                                             " seller_street = ?, seller_postal_code = ?, seller_town = ?,"
                                             " seller_province = ?, seller_phone = ?, seller_email = ? WHERE id = ?"));
    bindSeller(update, seller).bind(id).exec();
}

void WorkshopStore::setSimplifiedInvoiceLimit(const QString& id, qint64 limit) {
    SqlStatement(m_db, QStringLiteral("UPDATE workshops SET simplified_invoice_limit = ? WHERE id = ?"))
        .bind(limit)
        .bind(id)
        .exec();
}

std::vector<WorkshopRecord> WorkshopStore::listForOwner(const QString& ownerId) const {
    SqlStatement query(m_db, QStringLiteral("SELECT %1 FROM workshops WHERE owner_id = ?"
                                            " ORDER BY created_at, id")
                                 .arg(kColumns));
    std::vector<WorkshopRecord> workshops;
    for (bool row = query.bind(ownerId).exec(); row; row = query.next()) {
        workshops.push_back(readWorkshop(query));
    }
    return workshops;
}

void WorkshopStore::transferAll(const QString& fromOwnerId, const QString& toOwnerId) {
    SqlStatement(m_db, QStringLiteral("UPDATE workshops SET owner_id = ? WHERE owner_id = ?"))
        .bind(toOwnerId)
        .bind(fromOwnerId)
        .exec();
}

WorkshopRecord WorkshopStore::requireOwned(const QString& id, const QString& ownerId) const {
    SqlStatement query(m_db, QStringLiteral("SELECT %1 FROM workshops WHERE id = ? AND owner_id = ?").arg(kColumns));
    if (!query.bind(id).bind(ownerId).exec()) {
        throw DomainError::notFound("Workshop");
    }
    return readWorkshop(query);
}

WorkshopSummary WorkshopStore::summary(const WorkshopRecord& workshop, qint64 fromMs, qint64 untilMs) const {
    WorkshopSummary summary;
    // Takings are what was paid: an albarán not yet paid is not money in the till.
    const auto& takings = SaleCodes::takings();
    SqlStatement sales(m_db, QStringLiteral("SELECT COALESCE(SUM(total_amount), 0), COUNT(*) FROM sales"
                                            " WHERE workshop_id = ? AND created_at >= ? AND created_at < ?"
                                            " AND status IN (?, ?)"));
    if (sales.bind(workshop.id).bind(fromMs).bind(untilMs).bind(takings[0]).bind(takings[1]).exec()) {
        summary.salesTotal = sales.integer(0);
        summary.transactions = sales.integer(1);
    }
    SqlStatement returns(m_db, QStringLiteral("SELECT COALESCE(SUM(total_amount), 0), COUNT(*) FROM sale_returns"
                                              " WHERE workshop_id = ? AND created_at >= ? AND created_at < ?"));
    if (returns.bind(workshop.id).bind(fromMs).bind(untilMs).exec()) {
        summary.returnsTotal = returns.integer(0);
        summary.returns = returns.integer(1);
        summary.salesTotal += summary.returnsTotal;
    }
    SqlStatement lowStock(m_db, QStringLiteral("SELECT COUNT(*) FROM items WHERE workshop_id = ? AND quantity <= ?"));
    if (lowStock.bind(workshop.id).bind(workshop.lowStockThreshold).exec()) {
        summary.lowStockCount = lowStock.integer(0);
    }
    return summary;
}
