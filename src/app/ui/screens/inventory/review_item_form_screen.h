#pragma once
// The page of the counting form (adding a count or editing one).

#include "ui/screens/generic/fetch_screen.h"
#include "ui/screens/inventory/review_inventory_item_form.h"

#include <QPointer>

class ReviewItemFormScreen final : public FetchScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReviewItemFormScreen)

public:
    explicit ReviewItemFormScreen(std::shared_ptr<const FormArgs<InventoryItem>> args, QWidget* parent = nullptr);

    ReviewInventoryItemForm* itemForm() const { return m_form; }

protected:
    QCoro::Task<> fetchCallback() override;
    QWidget* buildScreenContent() override;
    void refreshScreenContent() override;

private:
    std::shared_ptr<const FormArgs<InventoryItem>> m_formArgs;
    QPointer<ReviewInventoryItemForm> m_form;
};
