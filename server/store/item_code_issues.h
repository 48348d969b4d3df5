#pragma once
// Items whose codes the GS1 rules found wanting when the stored codes were first read by them: two items of one
// inventory whose codes are one product (0036000291452 and 036000291452), or a code whose check digit is wrong. They
// are never merged or changed: the older item keeps the code, the later one keeps its stock, sales and code as typed
// but is no longer found by code, and a wrong code stays findable as it was typed. The shop sorts them out.

#include "store/item_store.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

struct ItemCodeIssue {
    ItemRecord item;
    // "same_code" or "check_digit".
    QString problem;
    // For "same_code": the item that kept the code.
    std::optional<ItemRecord> sameCodeAs;
};

class ItemCodeIssues final {
public:
    static const QString kSameCode;
    static const QString kCheckDigit;

    explicit ItemCodeIssues(QSqlDatabase db) : m_db(std::move(db)) {}

    // Gives every stored item its code's key, oldest first in each inventory, recording what it could not give.
    static void keyStoredCodes(QSqlDatabase& db, qint64 nowMs);
    std::vector<ItemCodeIssue> ofWorkshop(const QString& workshopId) const;

private:
    QSqlDatabase m_db;
};
