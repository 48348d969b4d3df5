#pragma once
// What the booking and the counting screen share: codes from the reader (or typed and ended with Enter) become
// entries of the batch. A code already in the batch counts one more unit at once; any other is looked up by the
// concrete screen, and further reads of it while that runs are counted too. A code found nowhere opens the add form
// with the code (and the number of reads) filled in, one form at a time and only while the screen is on top. A code
// whose lookup failed is said so and held; the next read or action looks it up again. Every entry shows as an
// ItemCard. A number whose GS1 check digit is wrong is refused with a message of its own and not looked up. Leaving
// by any way out while entries or reads are unconfirmed asks first; what the screen has handed to the till's journal
// is not lost by leaving, and is not asked about.

#include "models/dto/inventory_item.h"
#include "services/api/item_lookup.h"
#include "ui/screens/generic/add_action_screen.h"
#include "ui/screens/inventory/pending_scans.h"

#include <functional>

class InventoryBatchScreen : public AddActionScreen<InventoryItem> {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InventoryBatchScreen)

public:
    void onBarcodeScanned(const QString& code) final;

    const PendingScans& waitingScans() const { return m_waiting; }
    // Entries or reads that leaving the screen would throw away.
    bool holdsUnconfirmedWork() const { return unconfirmedEntries() > 0 || !m_waiting.isEmpty(); }
    // Leaving with unconfirmed work asks first; only "discard" lets the screen go.
    QCoro::Task<bool> mayLeave() override;

protected:
    InventoryBatchScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent);

    // The entries that leaving would throw away: all of them, unless the screen has handed some to the journal.
    virtual qsizetype unconfirmedEntries() const { return pendingList().size(); }
    // The entry (one unit) for a code that is not in the batch as the item found; not found opens the add form.
    virtual QCoro::Task<ItemLookup> checkItemExists(QString code) = 0;
    // Runs `action` once no lookup is running, held codes being looked up again first; the confirm button is busy
    // meanwhile. A later call replaces an action still waiting.
    void afterLookups(std::function<void()> action);
    // Every read is in the batch (none waits for a lookup or a form) and the screen is the page on top.
    bool readsSettled() const;
    bool isOnTop() const;

    std::optional<InventoryItem> withQuantity(const InventoryItem& entry, std::int64_t quantity) const override;
    QWidget* buildItemCard(const InventoryItem& item, int index, std::function<void()> onEdit,
                           std::function<void()> onRemove) final;

    // Forms for codes that waited while another page covered the screen.
    void showEvent(QShowEvent* event) override;

private:
    void lookUpHeld();
    QCoro::Task<> lookUp(QString code);
    void record(const QString& code, const ItemLookup& lookup);
    void runWaitingAction();
    QCoro::Task<> openWaitingForms();
    // The minus and plus buttons of the entry with `key`, wherever it stands when pressed.
    void step(const QString& key, int delta);

    PendingScans m_waiting;
    bool m_formOpen = false;
    std::function<void()> m_afterLookups;
};
