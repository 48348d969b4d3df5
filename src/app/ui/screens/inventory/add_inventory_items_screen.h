#pragma once
// Booking stock in. A code not yet in the batch is looked up in this inventory, then in the workshop (an item of
// another inventory is copied in as a new one). Confirm waits for the lookups still running, puts the booking into the
// till's journal and closes the screen once it is stored, or kept on this till to be sent later; what the backend
// refused stays in the batch, with a line saying so, for Confirm to book again, and nothing is booked twice.

#include "ui/screens/inventory/inventory_batch_screen.h"

class QLabel;
struct DecisionReport;

class AddInventoryItemsScreen final : public InventoryBatchScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddInventoryItemsScreen)

public:
    explicit AddInventoryItemsScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent = nullptr);

    QCoro::Task<> submitItems() override;

    bool isSubmitting() const { return m_submitting; }
    QLabel* failureLine() const { return m_failureLine; }

protected:
    QCoro::Task<ItemLookup> checkItemExists(QString code) override;
    QString formBaseRoute() const override;
    QString entryKey(const InventoryItem& entry) const override;
    InventoryItem mergeEntries(const InventoryItem& existing, const InventoryItem& arriving) const override;
    // While a booking is on its way it is the journal's: only what was read meanwhile would be lost.
    qsizetype unconfirmedEntries() const override;

private:
    QCoro::Task<> book();
    void finishBooking();
    void keepUnbooked(const QList<InventoryItem>& booked);
    void showNotBooked(const DecisionReport& report);

    bool m_submitting = false;
    // What the booking on its way took from the batch.
    QList<InventoryItem> m_booking;
    QLabel* m_failureLine;
};
