#pragma once
// Builds the input control of one form field: a selector for a `select` field with choices, a read-only text field
// for one without, a text field for every other kind; and the field's check.

#include "models/forms/form_field_config.h"
#include "models/forms/text_controller.h"
#include "ui/forms/form_field_widget.h"

#include <functional>
#include <memory>

class CustomFormFieldBuilder final {
public:
    CustomFormFieldBuilder() = delete;

    // `onNext` is the next-field step, run on the keyboard's submit action of a text field.
    static FormFieldWidget* build(const FormFieldConfig& field, std::shared_ptr<TextController> controller,
                                  std::function<void()> onNext, QWidget* parent = nullptr);

    // The field's own validator when it has one; else, when required, the built-in check, which fails only on an
    // empty value ("Introduzca " / "Please enter a " and the label as configured); else none.
    static FormFieldCheck checkOf(const FormFieldConfig& field);
};
