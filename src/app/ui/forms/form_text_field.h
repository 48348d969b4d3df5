#pragma once
// A generic form's text input: an AppTextField kept in step with the field's shared TextController, with the
// next-field step on the keyboard's submit action.

#include "models/forms/form_field_config.h"
#include "models/forms/text_controller.h"
#include "ui/forms/form_field_widget.h"

#include <functional>
#include <memory>

class AppTextField;

class FormTextField final : public FormFieldWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FormTextField)

public:
    // `onNext` runs on the keyboard's submit action; without it the action does nothing.
    FormTextField(const FormFieldConfig& field, std::shared_ptr<TextController> controller, FormFieldCheck check,
                  std::function<void()> onNext, QWidget* parent = nullptr);

    AppTextField* textField() const { return m_field; }

    bool validate() override;
    void clearError() override;
    std::optional<QString> errorText() const override;
    QWidget* focusTarget() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::shared_ptr<TextController> m_controller;
    AppTextField* m_field;
};
