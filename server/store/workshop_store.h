#pragma once
// The workshops table: a user's workshops, their settings and seller identity, and today's figures of one of them.
// Every lookup is by owner, so that another user's workshop is indistinguishable from one that does not exist.

#include "store/seller_identity.h"

#include <QSqlDatabase>
#include <QString>
#include <QTimeZone>
#include <optional>
#include <vector>

struct WorkshopRecord {
    QString id;
    QString name;
    QString currency;
    qint64 vatBasisPoints = 0;
    qint64 lowStockThreshold = 0;
    QString timeZone;
    qint64 createdAtMs = 0;
    SellerIdentity seller;
    // The largest total (VAT included, minor units) a simplified invoice may have.
    qint64 simplifiedInvoiceLimit = 0;

    QTimeZone zone() const;
};

struct WorkshopSummary {
    // The day's sales less the day's returns.
    qint64 salesTotal = 0;
    qint64 transactions = 0;
    qint64 lowStockCount = 0;
    // What the day's returns refunded (negative, or 0), and how many there were.
    qint64 returnsTotal = 0;
    qint64 returns = 0;
};

class WorkshopStore final {
public:
    static constexpr qint64 kDefaultLowStockThreshold = 5;
    // RD 1619/2012 art. 4: 400 € in general, 3,000 € for retail sales and the other activities it lists.
    static constexpr qint64 kSimplifiedInvoiceLimit = 40000;
    static constexpr qint64 kRetailSimplifiedInvoiceLimit = 300000;

    explicit WorkshopStore(QSqlDatabase db) : m_db(std::move(db)) {}

    WorkshopRecord create(const QString& ownerId, WorkshopRecord workshop);
    void setSeller(const QString& id, const SellerIdentity& seller);
    void setSimplifiedInvoiceLimit(const QString& id, qint64 limit);
    std::vector<WorkshopRecord> listForOwner(const QString& ownerId) const;
    // Throws DomainError NotFound when the workshop does not exist or belongs to someone else.
    WorkshopRecord requireOwned(const QString& id, const QString& ownerId) const;
    // Gives every workshop of one owner to another.
    void transferAll(const QString& fromOwnerId, const QString& toOwnerId);
    // Sales between the two instants that are not cancelled, less the returns made between them (whenever their sale
    // was made: the money went back that day), and items at or below the low-stock threshold.
    WorkshopSummary summary(const WorkshopRecord& workshop, qint64 fromMs, qint64 untilMs) const;

private:
    QSqlDatabase m_db;
};
