#pragma once
// What the booking and the counting screen share: codes from the reader (or typed and ended with Enter) become
// entries of the batch. A code already in the batch counts one more unit at once; any other is looked up by the
// concrete screen, and further reads of it while that runs are counted too. A code found nowhere opens the add form
// with the code (and the number of reads) filled in, one form at a time. Every entry shows as an ItemCard. Leaving
// by any way out while entries or reads are unconfirmed asks first.

#include "models/dto/inventory_item.h"
#include "ui/screens/generic/add_action_screen.h"
#include "ui/screens/inventory/pending_scans.h"

class InventoryBatchScreen : public AddActionScreen<InventoryItem> {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InventoryBatchScreen)

public:
    void onBarcodeScanned(const QString& code) final;

    const PendingScans& waitingScans() const { return m_waiting; }
    // Entries or reads that leaving the screen would throw away.
    bool holdsUnconfirmedWork() const { return !pendingList().isEmpty() || !m_waiting.isEmpty(); }
    // Leaving with unconfirmed work asks first; only "discard" lets the screen go.
    QCoro::Task<bool> mayLeave() override;

protected:
    InventoryBatchScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent);

    // The entry (one unit) for a code that is not in the batch, or none to open the add form.
    virtual QCoro::Task<std::optional<InventoryItem>> checkItemExists(QString code) = 0;

    std::optional<InventoryItem> withQuantity(const InventoryItem& entry, std::int64_t quantity) const override;
    QWidget* buildItemCard(const InventoryItem& item, int index, std::function<void()> onEdit,
                           std::function<void()> onRemove) final;

private:
    QCoro::Task<> lookUp(QString code);
    QCoro::Task<> openWaitingForms();
    // The minus and plus buttons of the entry with `key`, wherever it stands when pressed.
    void step(const QString& key, int delta);

    PendingScans m_waiting;
    bool m_formOpen = false;
};
