#pragma once
// The client form: a new client of the workshop (editable), or one already entered (read-only). Loads the payment
// method and state catalogs when it opens, fills city and state from the postal code when that field is left, and
// hands the finished Client to the arguments' onSaved. Owns the controllers of its fields, shared with the form.

#include "models/dto/client.h"
#include "models/forms/form_choice.h"
#include "models/forms/form_config.h"
#include "models/forms/form_field_config.h"
#include "models/forms/form_values.h"
#include "models/forms/text_controller.h"
#include "navigation/base_args.h"

#include <QList>
#include <QWidget>

#include <memory>

#include <qcorotask.h>

class GenericForm;

class ClientForm final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ClientForm)

public:
    explicit ClientForm(std::shared_ptr<const FormArgs<Client>> args, QWidget* parent = nullptr);

    // True when it shows a client that already has an id.
    bool isReadOnly() const;
    GenericForm* form() const { return m_form; }
    const TextControllers& controllers() const { return m_controllers; }
    const QList<FormChoice>& paymentMethodOptions() const { return m_paymentMethodOptions; }
    const QList<FormChoice>& stateOptions() const { return m_stateOptions; }

    // Both catalogs, one after the other; nothing without a workshop.
    QCoro::Task<> loadDropdownOptions();
    // The postal-code lookup when that field is left; other fields are ignored.
    QCoro::Task<> handleFieldBlur(FormFieldConfig field, QString text, TextControllers controllers);
    // The checked values as a Client for onSaved: the shown client's id, or a new temporary one.
    void handleSubmit(const FormValues& values);

private:
    std::optional<QString> workshopId() const;
    FormConfig buildConfig() const;

    std::shared_ptr<const FormArgs<Client>> m_args;
    QList<FormChoice> m_paymentMethodOptions;
    QList<FormChoice> m_stateOptions;
    TextControllers m_controllers;
    GenericForm* m_form;
};
