#pragma once
// Sales and their lines: recording a new sale with the names and UPCs of its items as they were, the history of a
// workshop (newest first, filtered by time and status), and a sale's notes. A sale sent under an Idempotency-Key
// keeps that key (unique per user) for ever, so that a repeat long after is answered with this sale.

#include "store/operation_key.h"
#include "store/page.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class SqlStatement;
struct WorkshopRecord;

struct SaleRecord {
    QString id;
    QString workshopId;
    std::optional<QString> clientId;
    std::optional<QString> clientName;
    QString status;
    std::optional<QString> paymentMethod;
    std::optional<QString> notes;
    qint64 totalAmount = 0;
    QString currency;
    qint64 createdAtMs = 0;
    // Paid while the till was offline and taking stock below zero: stock and sale are to be checked.
    bool needsReview = false;
    // The workshop's VAT rate when the sale was made.
    qint64 vatBasisPoints = 0;
    // A cash payment: what the customer handed over and the change given back.
    std::optional<qint64> cashTendered;
    std::optional<qint64> cashChange;
};

struct SaleLineRecord {
    QString itemId;
    QString itemName;
    QString itemUpc;
    qint64 quantity = 0;
    qint64 price = 0;
    qint64 discount = 0;
    qint64 subtotal = 0;
    // The item's selling price when it was sold; `price` is what the till charged, which is what counts. None for
    // lines sold before it was kept.
    std::optional<qint64> catalogPrice;
    // The line's place in its sale, from 0: what a return names it by.
    qint64 position = 0;
    // Units of this line taken back by returns so far; never more than `quantity`.
    qint64 returnedQuantity = 0;
};

struct NewSaleLine {
    QString itemId;
    qint64 price = 0;
    qint64 discount = 0;
    qint64 quantity = 0;
};

struct NewSale {
    std::optional<QString> clientId;
    QString workshopId;
    QString status;
    std::optional<QString> paymentMethod;
    std::optional<QString> notes;
    std::vector<NewSaleLine> lines;
    // Only for a cash payment; at least the total.
    std::optional<qint64> cashTendered;
};

struct SaleListRow {
    QString saleId;
    std::optional<QString> clientName;
    qint64 totalAmount = 0;
    QString currency;
    qint64 createdAtMs = 0;
    QString status;
    std::optional<QString> invoiceStatus;
    bool needsReview = false;
    std::optional<QString> invoiceKind;
    std::optional<QString> invoiceNumber;
    // Some of the sale was taken back (a rectifying invoice).
    bool hasReturn = false;
};

// Calendar days are the workshop's; both ends are included.
struct SaleFilter {
    std::optional<QDate> fromDay;
    std::optional<QDate> toDay;
    std::optional<QString> status;
    std::optional<QString> statusNot;
    // Folded words (SearchWords) that the sale's client name must have, each as the start of one of its words.
    QStringList search;
};

class SaleStore final {
public:
    explicit SaleStore(QSqlDatabase db) : m_db(std::move(db)) {}

    // Checks that the client and every item belong to the workshop (DomainError Invalid naming the field) and
    // computes each subtotal (price × quantity − discount) and the total. Each line keeps the item's catalogue
    // price beside the price the till sent. Cash handed over below the total is refused (Invalid); the change is what
    // it exceeds the total by.
    // With an operation, the sale keeps its key.
    SaleRecord create(const WorkshopRecord& workshop, const NewSale& sale, const QString& userId, qint64 nowMs,
                      const std::optional<OperationKey>& operation = std::nullopt);
    // The sale the user already recorded under this key; throws DomainError Invalid when that was another request.
    std::optional<SaleRecord> earlier(const QString& userId, const OperationKey& operation) const;
    void markForReview(const QString& saleId);
    Page<SaleListRow> list(const WorkshopRecord& workshop, const SaleFilter& filter, qint64 page) const;
    // Throws DomainError NotFound when the sale does not exist or its workshop belongs to someone else.
    SaleRecord requireOwned(const QString& saleId, const QString& ownerId) const;
    std::vector<SaleLineRecord> lines(const QString& saleId) const;
    void setNotes(const QString& saleId, const std::optional<QString>& notes);
    // Counts `quantity` more units of the line as returned, unless that would pass what was sold: false then, and
    // nothing changes. The condition sits in the update, so two returns can never both take the last unit back.
    bool countReturned(const QString& saleId, qint64 position, qint64 quantity);

private:
    std::vector<SaleLineRecord> resolveLines(const WorkshopRecord& workshop, const NewSale& sale) const;
    void countSale(const WorkshopRecord& workshop, const SaleRecord& sale);
    qint64 countSales(const WorkshopRecord& workshop, const SaleFilter& filter) const;
    // A search is counted over the sales it finds; the per-day counts know no client names.
    qint64 countFound(const WorkshopRecord& workshop, const SaleFilter& filter) const;
    // The listing's WHERE clause over `sales s` and its values, in placeholder order.
    struct Conditions {
        QString sql;
        std::vector<qint64> bounds;
        std::vector<QString> statuses;
    };
    static Conditions conditions(const WorkshopRecord& workshop, const SaleFilter& filter);
    static void bindConditions(SqlStatement& statement, const WorkshopRecord& workshop, const SaleFilter& filter,
                               const std::vector<qint64>& bounds, const std::vector<QString>& statuses);

    QSqlDatabase m_db;
};
