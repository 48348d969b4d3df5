#pragma once
// Counting the shelves. A code not yet counted is looked up in this inventory; one it does not hold opens the
// counting form. An entry is the same as another when their ids are, and a count that arrives for it replaces the
// one held. "Review & Compare" opens the differences with the whole count, once every read is in it.

#include "ui/screens/inventory/inventory_batch_screen.h"

class ReviewInventoryScreen final : public InventoryBatchScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReviewInventoryScreen)

public:
    explicit ReviewInventoryScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent = nullptr);

    QCoro::Task<> submitItems() override;

protected:
    QCoro::Task<ItemLookup> checkItemExists(QString code) override;
    QString formBaseRoute() const override;
    QString confirmLabel() const override;
    QString entryKey(const InventoryItem& entry) const override;
    InventoryItem mergeEntries(const InventoryItem& existing, const InventoryItem& arriving) const override;

private:
    void compare();
};
