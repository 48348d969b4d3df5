#include "store/workshop_store.h"

#include "store/domain_error.h"
#include "store/record_id.h"
#include "store/sale_codes.h"
#include "store/sql_statement.h"

namespace {

const QString kColumns =
    QStringLiteral("id, name, currency, vat_basis_points, low_stock_threshold, time_zone, created_at");

WorkshopRecord readWorkshop(const SqlStatement& row) {
    return {row.text(0), row.text(1), row.text(2), row.integer(3), row.integer(4), row.text(5), row.integer(6)};
}

} // namespace

QTimeZone WorkshopRecord::zone() const {
    const QTimeZone named(timeZone.toUtf8());
    return named.isValid() ? named : QTimeZone::utc();
}

WorkshopRecord WorkshopStore::create(const QString& ownerId, WorkshopRecord workshop) {
    workshop.id = RecordId::create();
    SqlStatement(m_db, QStringLiteral("INSERT INTO workshops (id, owner_id, name, currency, vat_basis_points,"
                                      " low_stock_threshold, time_zone, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"))
        .bind(workshop.id)
        .bind(ownerId)
        .bind(workshop.name)
        .bind(workshop.currency)
        .bind(workshop.vatBasisPoints)
        .bind(workshop.lowStockThreshold)
        .bind(workshop.timeZone)
        .bind(workshop.createdAtMs)
        .exec();
    return workshop;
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
    SqlStatement sales(m_db, QStringLiteral("SELECT COALESCE(SUM(total_amount), 0), COUNT(*) FROM sales"
                                            " WHERE workshop_id = ? AND created_at >= ? AND created_at < ?"
                                            " AND status <> ?"));
    if (sales.bind(workshop.id).bind(fromMs).bind(untilMs).bind(SaleCodes::cancelled()).exec()) {
        summary.salesTotal = sales.integer(0);
        summary.transactions = sales.integer(1);
    }
    SqlStatement lowStock(m_db, QStringLiteral("SELECT COUNT(*) FROM items WHERE workshop_id = ? AND quantity <= ?"));
    if (lowStock.bind(workshop.id).bind(workshop.lowStockThreshold).exec()) {
        summary.lowStockCount = lowStock.integer(0);
    }
    return summary;
}
