#include "services/journal/catalogue_cache.h"

#include "services/journal/till_database.h"
#include "utils/helpers/gs1_code.h"
#include "utils/helpers/search_text.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace {

QByteArray recordOf(const InventoryItem& item) {
    nlohmann::ordered_json record{{"id", item.id.toStdString()}};
    record.update(item.toJson());
    return QByteArray::fromStdString(record.dump());
}

std::optional<InventoryItem> itemOf(const QByteArray& record) {
    const nlohmann::json parsed = nlohmann::json::parse(record.toStdString(), nullptr, false);
    if (!parsed.is_object())
        return std::nullopt;
    try {
        return InventoryItem::fromJson(parsed);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

PaginationInfo pagination(std::int64_t number, std::int64_t pages) {
    PaginationInfo info;
    info.totalPages = pages;
    info.currentPage = number;
    if (number < pages)
        info.nextPage = number + 1;
    if (number > 1)
        info.prevPage = number - 1;
    return info;
}

bool holdsEveryWord(const InventoryItem& item, const QStringList& words) {
    const QString text = SearchText::fold(item.name + QLatin1Char(' ') + item.upc);
    return std::all_of(words.cbegin(), words.cend(), [&text](const QString& word) { return text.contains(word); });
}

} // namespace

CatalogueCache::CatalogueCache(TillDatabase* database) : m_database(database) {}

bool CatalogueCache::upsert(const QString& workshopId, const InventoryItem& item) {
    QSqlQuery query(m_database->connection());
    query.prepare(QStringLiteral("INSERT INTO catalogue_items (workshop_id, item_id, upc, name, record)"
                                 " VALUES (?, ?, ?, ?, ?) ON CONFLICT (workshop_id, item_id) DO UPDATE SET"
                                 " upc = excluded.upc, name = excluded.name, record = excluded.record"));
    query.addBindValue(workshopId);
    query.addBindValue(item.id);
    query.addBindValue(item.upc);
    query.addBindValue(item.name);
    query.addBindValue(recordOf(item));
    return query.exec();
}

void CatalogueCache::keep(const QString& workshopId, const QList<InventoryItem>& items) {
    if (!m_database || items.isEmpty())
        return;
    QSqlDatabase& db = m_database->connection();
    db.transaction();
    for (const InventoryItem& item : items)
        upsert(workshopId, item);
    db.commit();
}

bool CatalogueCache::replace(const QString& workshopId, const QList<InventoryItem>& items) {
    if (!m_database)
        return false;
    QSqlDatabase& db = m_database->connection();
    if (!db.transaction())
        return false;
    QSqlQuery clear(db);
    clear.prepare(QStringLiteral("DELETE FROM catalogue_items WHERE workshop_id = ?"));
    clear.addBindValue(workshopId);
    bool written = clear.exec();
    for (const InventoryItem& item : items)
        written = written && upsert(workshopId, item);
    if (!written) {
        db.rollback();
        return false;
    }
    return db.commit();
}

std::optional<PaginatedResponse<InventoryItem>> CatalogueCache::page(const QString& workshopId, std::int64_t page,
                                                                     const QString& search) const {
    if (!m_database)
        return std::nullopt;
    if (!search.trimmed().isEmpty())
        return found(workshopId, page, search);
    QSqlQuery count(m_database->connection());
    count.prepare(QStringLiteral("SELECT COUNT(*) FROM catalogue_items WHERE workshop_id = ?"));
    count.addBindValue(workshopId);
    if (!count.exec() || !count.next() || count.value(0).toLongLong() == 0)
        return std::nullopt;
    const std::int64_t total = count.value(0).toLongLong();
    const std::int64_t pages = (total + kPageSize - 1) / kPageSize;
    const std::int64_t number = std::clamp<std::int64_t>(page, 1, pages);
    QSqlQuery rows(m_database->connection());
    rows.prepare(QStringLiteral("SELECT record FROM catalogue_items WHERE workshop_id = ? ORDER BY name, item_id"
                                " LIMIT ? OFFSET ?"));
    rows.addBindValue(workshopId);
    rows.addBindValue(static_cast<qlonglong>(kPageSize));
    rows.addBindValue(static_cast<qlonglong>((number - 1) * kPageSize));
    PaginatedResponse<InventoryItem> result;
    if (!rows.exec())
        return std::nullopt;
    while (rows.next())
        if (const std::optional<InventoryItem> item = itemOf(rows.value(0).toByteArray()))
            result.data.append(*item);
    result.pagination = pagination(number, pages);
    return result;
}

std::optional<PaginatedResponse<InventoryItem>> CatalogueCache::found(const QString& workshopId, std::int64_t page,
                                                                      const QString& search) const {
    // Few enough items for a till to read them all; names and codes are compared folded, as the backend does.
    QSqlQuery rows(m_database->connection());
    rows.prepare(QStringLiteral("SELECT record FROM catalogue_items WHERE workshop_id = ? ORDER BY name, item_id"));
    rows.addBindValue(workshopId);
    if (!rows.exec())
        return std::nullopt;
    const QStringList words =
        SearchText::fold(search).split(QRegularExpression(QStringLiteral("[^\\p{L}\\p{N}]+")), Qt::SkipEmptyParts);
    QList<InventoryItem> matching;
    bool anyKept = false;
    while (rows.next()) {
        anyKept = true;
        const std::optional<InventoryItem> item = itemOf(rows.value(0).toByteArray());
        if (item && holdsEveryWord(*item, words))
            matching.append(*item);
    }
    if (!anyKept)
        return std::nullopt;
    const std::int64_t pages = std::max<std::int64_t>(1, (matching.size() + kPageSize - 1) / kPageSize);
    const std::int64_t number = std::clamp<std::int64_t>(page, 1, pages);
    PaginatedResponse<InventoryItem> result;
    result.data = matching.mid((number - 1) * kPageSize, kPageSize);
    result.pagination = pagination(number, pages);
    return result;
}

std::optional<InventoryItem> CatalogueCache::findByUpc(const QString& workshopId, const QString& upc) const {
    if (std::optional<InventoryItem> exact = findOne(QStringLiteral("upc"), workshopId, upc))
        return exact;
    // Another form of the same GTIN (036000291452 for 0036000291452) is the same product, as the backend finds it.
    const Gs1Code::Reading reading = Gs1Code::read(upc);
    if (!m_database || reading.kind != Gs1Code::Kind::gtin)
        return std::nullopt;
    QSqlQuery rows(m_database->connection());
    rows.prepare(QStringLiteral("SELECT upc, record FROM catalogue_items WHERE workshop_id = ? ORDER BY item_id"));
    rows.addBindValue(workshopId);
    if (!rows.exec())
        return std::nullopt;
    while (rows.next())
        if (Gs1Code::read(rows.value(0).toString()).key == reading.key)
            return itemOf(rows.value(1).toByteArray());
    return std::nullopt;
}

std::optional<InventoryItem> CatalogueCache::findById(const QString& workshopId, const QString& itemId) const {
    return findOne(QStringLiteral("item_id"), workshopId, itemId);
}

std::optional<InventoryItem> CatalogueCache::findOne(const QString& column, const QString& workshopId,
                                                     const QString& value) const {
    if (!m_database)
        return std::nullopt;
    QSqlQuery query(m_database->connection());
    // `column` is one of two names given above, never outside input.
    query.prepare(
        QStringLiteral("SELECT record FROM catalogue_items WHERE workshop_id = ? AND %1 = ? LIMIT 1").arg(column));
    query.addBindValue(workshopId);
    query.addBindValue(value);
    if (!query.exec() || !query.next())
        return std::nullopt;
    return itemOf(query.value(0).toByteArray());
}

void CatalogueCache::takeFromStock(const QString& workshopId, const QList<SelectedInventoryItem>& lines) {
    if (!m_database)
        return;
    QList<InventoryItem> taken;
    for (const SelectedInventoryItem& line : lines) {
        const InventoryItem kept = findById(workshopId, line.item.id).value_or(line.item);
        taken.append(kept.copyWith(kept.quantity - line.quantity));
    }
    keep(workshopId, taken);
}
