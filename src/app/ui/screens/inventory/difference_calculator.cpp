#include "ui/screens/inventory/difference_calculator.h"

#include <QHash>
#include <QSet>

QList<InventoryDifference> DifferenceCalculator::calculate(const QList<InventoryItem>& stored,
                                                           const QList<InventoryItem>& reviewed) {
    // The first stored item of each UPC, so that a count of thousands stays linear.
    QHash<QString, qsizetype> firstStored;
    firstStored.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i)
        if (!firstStored.contains(stored.at(i).upc))
            firstStored.insert(stored.at(i).upc, i);

    QList<InventoryDifference> differences;
    QSet<QString> counted;
    counted.reserve(reviewed.size());
    for (const InventoryItem& entry : reviewed) {
        counted.insert(entry.upc);
        const auto match = firstStored.constFind(entry.upc);
        if (match == firstStored.cend())
            differences.append({std::nullopt, entry, DifferenceType::newItem});
        else if (stored.at(*match).quantity != entry.quantity)
            differences.append({stored.at(*match), entry, DifferenceType::quantityDiff});
    }
    for (const InventoryItem& item : stored)
        if (!counted.contains(item.upc))
            differences.append({item, std::nullopt, DifferenceType::missing});
    return differences;
}
