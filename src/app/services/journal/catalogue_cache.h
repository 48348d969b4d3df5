#pragma once
// The workshop's catalogue as the till last loaded it, kept in the till's database so that scans, search and the
// cart's stock limits work while the backend can not be reached. Does nothing while no account's database is open.

#include "models/dto/inventory_item.h"
#include "models/dto/paginated_response.h"
#include "models/dto/selected_inventory_item.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

class TillDatabase;

class CatalogueCache final {
public:
    static constexpr std::int64_t kPageSize = 20;

    // `database` may be null: then nothing is kept or found.
    explicit CatalogueCache(TillDatabase* database);

    // Adds or updates these items.
    void keep(const QString& workshopId, const QList<InventoryItem>& items);
    // The whole catalogue of the workshop becomes `items`, in one commit.
    bool replace(const QString& workshopId, const QList<InventoryItem>& items);
    // A page by name, from 1; none when nothing of the workshop is kept. A search keeps the items whose name or code
    // holds each of its words, without regard to case or accents.
    std::optional<PaginatedResponse<InventoryItem>> page(const QString& workshopId, std::int64_t page,
                                                         const QString& search = QString()) const;
    // By the code as stored, else by another form of the same GTIN.
    std::optional<InventoryItem> findByUpc(const QString& workshopId, const QString& upc) const;
    // What a sale took, until the backend's next figures replace it.
    void takeFromStock(const QString& workshopId, const QList<SelectedInventoryItem>& lines);

private:
    std::optional<PaginatedResponse<InventoryItem>> found(const QString& workshopId, std::int64_t page,
                                                          const QString& search) const;
    std::optional<InventoryItem> findById(const QString& workshopId, const QString& itemId) const;
    std::optional<InventoryItem> findOne(const QString& column, const QString& workshopId, const QString& value) const;
    bool upsert(const QString& workshopId, const InventoryItem& item);

    TillDatabase* m_database;
};
