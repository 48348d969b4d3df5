#include "store/inventory_store.h"

#include "store/domain_error.h"
#include "store/record_id.h"
#include "store/sql_statement.h"
#include "store/workshop_store.h"

InventoryRecord InventoryStore::create(const WorkshopRecord& workshop, const QString& name, qint64 nowMs) {
    InventoryRecord inventory{RecordId::create(), name, workshop.id, workshop.name};
    SqlStatement(m_db,
                 QStringLiteral("INSERT INTO inventories (id, workshop_id, name, created_at) VALUES (?, ?, ?, ?)"))
        .bind(inventory.id)
        .bind(workshop.id)
        .bind(name)
        .bind(nowMs)
        .exec();
    return inventory;
}

std::vector<InventoryRecord> InventoryStore::listForWorkshop(const WorkshopRecord& workshop) const {
    SqlStatement query(m_db, QStringLiteral("SELECT id, name FROM inventories WHERE workshop_id = ?"
                                            " ORDER BY created_at, id"));
    std::vector<InventoryRecord> inventories;
    for (bool row = query.bind(workshop.id).exec(); row; row = query.next()) {
        inventories.push_back({query.text(0), query.text(1), workshop.id, workshop.name});
    }
    return inventories;
}

InventoryRecord InventoryStore::requireOwned(const QString& id, const QString& ownerId) const {
    SqlStatement query(m_db, QStringLiteral("SELECT i.id, i.name, w.id, w.name FROM inventories i"
                                            " JOIN workshops w ON w.id = i.workshop_id"
                                            " WHERE i.id = ? AND w.owner_id = ?"));
    if (!query.bind(id).bind(ownerId).exec()) {
        throw DomainError::notFound("Inventory");
    }
    return {query.text(0), query.text(1), query.text(2), query.text(3)};
}
