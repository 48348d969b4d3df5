#pragma once
// The Idempotency-Key of the sale the payment screen is about to create. Every attempt with the same content
// (workshop, client, lines and quantities, method, status, notes) goes out under the same key, so a repeat after a
// lost answer gets back the sale the backend already made instead of a second one; other content takes another
// key, and content tried before takes its key again. A created sale ends them all.

#include "models/dto/selected_inventory_item.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

struct SaleContent {
    QString workshopId;
    std::optional<QString> clientId;
    std::optional<QString> paymentMethod;
    QString status;
    std::optional<QString> notes;
    QList<SelectedInventoryItem> lines;

    friend bool operator==(const SaleContent&, const SaleContent&) = default;
};

class SaleRequestKey final {
public:
    using KeyMaker = std::function<QString()>;

    // Random UUIDs by default.
    explicit SaleRequestKey(KeyMaker makeKey = {});

    QString keyFor(const SaleContent& content);
    // The sale exists: whatever comes next is another sale.
    void finish() { m_keys.clear(); }

private:
    KeyMaker m_makeKey;
    std::vector<std::pair<SaleContent, QString>> m_keys;
};
