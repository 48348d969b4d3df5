#pragma once
// The end of a count: loads every stored item of the inventory (page after page), shows each difference with the
// count as a card, and on confirmation puts the whole count into the till's journal, then returns to the inventory
// home once it is stored or kept on this till to be sent; a refused count stays here. Without differences it says
// so and only goes back to the count. A page that fails to load shows the error view, never a comparison with part
// of the stock.

#include "ui/screens/generic/fetch_screen.h"
#include "ui/screens/inventory/inventory_difference.h"

#include <QHash>
#include <QList>
#include <QPointer>

class AppButton;

class InventoryDifferencesScreen final : public FetchScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InventoryDifferencesScreen)

public:
    explicit InventoryDifferencesScreen(std::shared_ptr<const ReviewDifferencesArgs> args, QWidget* parent = nullptr);

    const QList<InventoryDifference>& differences() const { return m_differences; }
    bool isSubmitting() const { return m_submitting; }

    // Every stored item of an inventory, page after page, up to the first page without items; none when a page
    // fails.
    static QCoro::Task<std::optional<QList<InventoryItem>>> loadStoredItems(QString inventoryId);
    QCoro::Task<> calculateDifferences();
    QWidget* buildDifferenceCard(const InventoryDifference& difference) const;
    QCoro::Task<> confirmAndUpdate();

protected:
    QCoro::Task<> fetchCallback() override;
    QWidget* buildScreenContent() override;
    void refreshScreenContent() override;

private:
    QWidget* buildList();
    QWidget* buildNoDifferences();
    void closeScreen();

    std::shared_ptr<const ReviewDifferencesArgs> m_reviewArgs;
    QList<InventoryDifference> m_differences;
    // What the server held when the count was compared, by UPC: sent with the count.
    QHash<QString, std::int64_t> m_storedQuantities;
    bool m_submitting = false;
    QPointer<AppButton> m_confirm;
};
