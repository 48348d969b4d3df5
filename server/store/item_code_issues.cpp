#include "store/item_code_issues.h"

#include "store/gs1_code.h"
#include "store/sql_statement.h"

#include <QHash>

const QString ItemCodeIssues::kSameCode = QStringLiteral("same_code");
const QString ItemCodeIssues::kCheckDigit = QStringLiteral("check_digit");

namespace {

struct StoredCode {
    QString id;
    QString inventoryId;
    QString workshopId;
    QString upc;
};

std::vector<StoredCode> storedCodes(QSqlDatabase& db) {
    std::vector<StoredCode> codes;
    SqlStatement rows(db, QStringLiteral("SELECT id, inventory_id, workshop_id, upc FROM items"
                                         " ORDER BY inventory_id, created_at, id"));
    for (bool row = rows.exec(); row; row = rows.next()) {
        codes.push_back({rows.text(0), rows.text(1), rows.text(2), rows.text(3)});
    }
    return codes;
}

void record(QSqlDatabase& db, const StoredCode& code, const QString& problem, const std::optional<QString>& other,
            qint64 nowMs) {
    SqlStatement(db, QStringLiteral("INSERT INTO item_code_issues (item_id, workshop_id, problem, same_code_as,"
                                    " found_at) VALUES (?, ?, ?, ?, ?)"))
        .bind(code.id)
        .bind(code.workshopId)
        .bind(problem)
        .bind(other)
        .bind(nowMs)
        .exec();
}

void setKey(QSqlDatabase& db, const QString& itemId, const std::optional<QString>& key) {
    SqlStatement(db, QStringLiteral("UPDATE items SET code_key = ? WHERE id = ?")).bind(key).bind(itemId).exec();
}

} // namespace

void ItemCodeIssues::keyStoredCodes(QSqlDatabase& db, qint64 nowMs) {
    // The item that took each key, per inventory.
    QHash<QString, QHash<QString, QString>> owners;
    for (const auto& code : storedCodes(db)) {
        auto reading = Gs1Code::read(code.upc);
        if (reading.kind == Gs1Code::Kind::WrongCheckDigit) {
            // Its own code can clash with no other: no GTIN-14 has a wrong check digit, and no two typed codes match.
            reading.key = code.upc;
            record(db, code, kCheckDigit, std::nullopt, nowMs);
        }
        auto& taken = owners[code.inventoryId];
        if (const auto owner = taken.constFind(reading.key); owner != taken.cend()) {
            record(db, code, kSameCode, *owner, nowMs);
            setKey(db, code.id, std::nullopt);
            continue;
        }
        taken.insert(reading.key, code.id);
        setKey(db, code.id, reading.key);
    }
}

std::vector<ItemCodeIssue> ItemCodeIssues::ofWorkshop(const QString& workshopId) const {
    SqlStatement rows(m_db, QStringLiteral("SELECT item_id, problem, same_code_as FROM item_code_issues"
                                           " WHERE workshop_id = ? ORDER BY found_at, item_id"));
    std::vector<std::tuple<QString, QString, std::optional<QString>>> found;
    for (bool row = rows.bind(workshopId).exec(); row; row = rows.next()) {
        found.emplace_back(rows.text(0), rows.text(1), rows.optionalText(2));
    }
    const ItemStore items(m_db);
    std::vector<ItemCodeIssue> issues;
    for (const auto& [itemId, problem, other] : found) {
        ItemCodeIssue issue{*items.findInWorkshopById(workshopId, itemId), problem, std::nullopt};
        if (other) {
            issue.sameCodeAs = items.findInWorkshopById(workshopId, *other);
        }
        issues.push_back(std::move(issue));
    }
    return issues;
}
