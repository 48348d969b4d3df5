#pragma once
// The counting form: a UPC and the counted quantity (0 allowed). Editing an entry of the count changes only its
// quantity; adding looks the typed UPC up and hands the count on as the stored item, or as a new code named by
// itself, once the lookup is done, which may be after this form has closed.

#include "models/forms/form_values.h"
#include "navigation/base_args.h"

#include <QWidget>

#include <qcorotask.h>

#include <memory>

class GenericForm;

class ReviewInventoryItemForm final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReviewInventoryItemForm)

public:
    using Args = FormArgs<InventoryItem>;

    explicit ReviewInventoryItemForm(std::shared_ptr<const Args> args, QWidget* parent = nullptr);

    GenericForm* form() const { return m_form; }

    // The form's submit: nothing without an inventory; closes the form at once.
    void handleSubmit(const FormValues& values);

private:
    static QCoro::Task<> deliver(std::shared_ptr<const Args> args, FormValues values);

    std::shared_ptr<const Args> m_args;
    GenericForm* m_form;
};
