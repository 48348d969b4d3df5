#pragma once
// Money put into or taken out of a workshop's drawer during the day (a float, a payment to a supplier), and the
// drawer opened by hand, each with who and when. Movements are never changed or removed (the database refuses it):
// a closing counted them.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct WorkshopRecord;

struct CashMovementRecord {
    QString id;
    QString workshopId;
    QString kind;
    qint64 amount = 0;
    std::optional<QString> reason;
    QString userId;
    QString userEmail;
    qint64 createdAtMs = 0;
};

struct NewCashMovement {
    QString kind;
    qint64 amount = 0;
    std::optional<QString> reason;
};

class CashMovementStore final {
public:
    static QString in() { return QStringLiteral("IN"); }
    static QString out() { return QStringLiteral("OUT"); }
    // The drawer opened without a sale; moves no money.
    static QString drawerOpened() { return QStringLiteral("DRAWER_OPENED"); }
    static const QStringList& kinds();

    explicit CashMovementStore(QSqlDatabase db) : m_db(std::move(db)) {}

    CashMovementRecord record(const WorkshopRecord& workshop, const NewCashMovement& movement, const QString& userId,
                              qint64 nowMs);
    // Oldest first.
    std::vector<CashMovementRecord> between(const WorkshopRecord& workshop, qint64 fromMs, qint64 untilMs) const;

private:
    QSqlDatabase m_db;
};
