#pragma once
// The inventories table: the named stock lists of a workshop, looked up through their workshop's owner.

#include <QSqlDatabase>
#include <QString>
#include <vector>

struct WorkshopRecord;

struct InventoryRecord {
    QString id;
    QString name;
    QString workshopId;
    QString workshopName;
};

class InventoryStore final {
public:
    explicit InventoryStore(QSqlDatabase db) : m_db(std::move(db)) {}

    InventoryRecord create(const WorkshopRecord& workshop, const QString& name, qint64 nowMs);
    std::vector<InventoryRecord> listForWorkshop(const WorkshopRecord& workshop) const;
    // Throws DomainError NotFound when the inventory does not exist or its workshop belongs to someone else.
    InventoryRecord requireOwned(const QString& id, const QString& ownerId) const;

private:
    QSqlDatabase m_db;
};
