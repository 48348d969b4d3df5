#pragma once
// The home of the Inventory section: the inventories of the selected workshop with the current one (remembered
// per workshop) in a drop-down, the three action cards on it, and, for a workshop without inventories, an empty
// state that leads to creating the first. Above the cards, a notice lists the items whose codes the shop has to sort
// out (CodeIssuesNotice). Coming back from the creation page reloads the list.

#include "models/dto/inventory.h"
#include "models/dto/item_code_issue.h"
#include "ui/screens/generic/fetch_screen.h"

#include <QList>
#include <QPointer>

#include <optional>

template <typename T> class ItemSelector;
class QVBoxLayout;

class InventoryScreen final : public FetchScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InventoryScreen)

public:
    explicit InventoryScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent = nullptr);

    const QList<Inventory>& inventories() const { return m_inventories; }
    const std::optional<Inventory>& currentInventory() const { return m_current; }
    const std::optional<QString>& workshopId() const { return m_workshopId; }

    // Makes `inventory` the current one and remembers it for the workshop.
    QCoro::Task<> selectInventory(Inventory inventory, QString workshopId);
    // Opens the creation page (once the workshop is known) and reloads when it closes.
    QCoro::Task<> openCreation();

    ScreenConfig buildScreenConfig() const override;

protected:
    QCoro::Task<> fetchCallback() override;
    QWidget* buildScreenContent() override;
    void refreshScreenContent() override;

private:
    bool showsEmptyState() const;
    QWidget* buildEmptyState();
    QWidget* buildActions();
    void push(const QString& route, std::shared_ptr<const BaseArgs> args);
    QCoro::Task<> remember(QString workshopId, QString inventoryId);

    QList<Inventory> m_inventories;
    QList<ItemCodeIssue> m_codeIssues;
    std::optional<Inventory> m_current;
    std::optional<QString> m_workshopId;
    QPointer<ItemSelector<Inventory>> m_selector;
    QPointer<QVBoxLayout> m_actionsSlot;
    QPointer<QWidget> m_actions;
};
