#pragma once
// The page of the booking screen's item form (adding or editing an entry): the form in the selected workshop's
// currency, or a line saying there is no workshop when none is selected.

#include "ui/screens/generic/fetch_screen.h"
#include "ui/screens/inventory/inventory_item_form.h"

#include <QPointer>

class ItemFormScreen final : public FetchScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ItemFormScreen)

public:
    explicit ItemFormScreen(std::shared_ptr<const FormArgs<InventoryItem>> args, QWidget* parent = nullptr);

    InventoryItemForm* itemForm() const { return m_form; }

protected:
    QCoro::Task<> fetchCallback() override;
    QWidget* buildScreenContent() override;
    void refreshScreenContent() override;

private:
    std::shared_ptr<const FormArgs<InventoryItem>> m_formArgs;
    QPointer<InventoryItemForm> m_form;
};
