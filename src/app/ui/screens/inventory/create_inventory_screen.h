#pragma once
// Creates an inventory in the given workshop: its own title bar with a back control above the one-field form. A
// created inventory is announced and the page closes; a refused one keeps the form and what was typed.

#include "models/forms/form_values.h"
#include "navigation/base_args.h"

#include <QWidget>

#include <qcorotask.h>

#include <memory>

class GenericForm;

class CreateInventoryScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreateInventoryScreen)

public:
    explicit CreateInventoryScreen(std::shared_ptr<const CreateInventoryArgs> args, QWidget* parent = nullptr);

    GenericForm* form() const { return m_form; }

    // The form's submit: raises to keep the form open when the backend created nothing.
    QCoro::Task<> handleSubmitAsync(FormValues values);

private:
    std::shared_ptr<const CreateInventoryArgs> m_args;
    GenericForm* m_form;
};
