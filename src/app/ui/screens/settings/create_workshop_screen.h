#pragma once
// Creates a workshop: its own title bar with a back control above the workshop form, then its tax details and
// simplified invoice limit. The tax details may be left for later; once one of their fields is typed, the whole
// identity is asked for. A successful creation says so and closes the page; a failed one keeps the form and what was
// typed. Creating does not select the workshop.

#include "models/forms/form_config.h"
#include "models/forms/form_values.h"
#include "models/forms/text_controller.h"
#include "navigation/base_args.h"

#include <QWidget>

#include <qcorotask.h>

#include <memory>

class GenericForm;

class CreateWorkshopScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreateWorkshopScreen)

public:
    explicit CreateWorkshopScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent = nullptr);

    GenericForm* form() const { return m_form; }

private:
    // Raises to keep the form open: an unusable VAT, or a workshop the backend did not create.
    QCoro::Task<> submit(FormValues values);
    static FormConfig buildConfig(const TextControllers& controllers);

    std::shared_ptr<const BaseArgs> m_args;
    TextControllers m_controllers;
    GenericForm* m_form;
};
