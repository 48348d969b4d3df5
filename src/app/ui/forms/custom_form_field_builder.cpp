#include "ui/forms/custom_form_field_builder.h"

#include "l10n/app_localizations_resolver.h"
#include "ui/forms/form_select_field.h"
#include "ui/forms/form_text_field.h"

FormFieldWidget* CustomFormFieldBuilder::build(const FormFieldConfig& field, std::shared_ptr<TextController> controller,
                                               std::function<void()> onNext, QWidget* parent) {
    if (field.type == FormFieldType::select) {
        if (!field.choices().isEmpty())
            return new FormSelectField(field, std::move(controller), checkOf(field), parent);
        return new FormTextField(field, std::move(controller), checkOf(field), {}, parent);
    }
    return new FormTextField(field, std::move(controller), checkOf(field), std::move(onNext), parent);
}

FormFieldCheck CustomFormFieldBuilder::checkOf(const FormFieldConfig& field) {
    if (field.validator) {
        return [validator = field.validator](const std::optional<QString>& value) {
            return validator(value.value_or(QString()));
        };
    }
    if (!field.required)
        return {};
    return [label = field.label](const std::optional<QString>& value) -> std::optional<QString> {
        // Only a value that is there and empty is missing: spaces count as an answer.
        if (value && value->isEmpty())
            return AppLocalizationsResolver::current().formPleaseEnter() + label;
        return std::nullopt;
    };
}
