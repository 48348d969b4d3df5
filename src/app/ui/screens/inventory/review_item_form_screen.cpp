#include "ui/screens/inventory/review_item_form_screen.h"

#include "ui/screens/inventory/review_inventory_item_form.h"

ReviewItemFormScreen::ReviewItemFormScreen(std::shared_ptr<const FormArgs<InventoryItem>> args, QWidget* parent)
    : FetchScreen(args, parent), m_formArgs(std::move(args)) {
    setObjectName(QStringLiteral("reviewItemFormScreen"));
}

QCoro::Task<> ReviewItemFormScreen::fetchCallback() {
    co_return;
}

QWidget* ReviewItemFormScreen::buildScreenContent() {
    m_form = new ReviewInventoryItemForm(m_formArgs);
    return m_form;
}

void ReviewItemFormScreen::refreshScreenContent() {
    // The form keeps what was typed.
    if (!content())
        FetchScreen::refreshScreenContent();
}
