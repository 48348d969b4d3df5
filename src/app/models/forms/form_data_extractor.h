#pragma once
// Turns the texts of a form's fields into the values handed to its owner. Numbers that do not parse become 0 or
// 0.0 without a word: forms that need a valid number check it themselves.

#include "models/forms/form_field_config.h"
#include "models/forms/form_values.h"
#include "models/forms/text_controller.h"

#include <QList>

class FormDataExtractor final {
public:
    FormDataExtractor() = delete;

    // Per field, in order: the controller's text ("" without one), converted by the field's kind.
    static FormValues extractFormData(const QList<FormFieldConfig>& fields, const TextControllers& controllers);

    // A decimal integer with an optional sign between white space; anything else is 0.
    static qint64 parseInt(const QString& text);
    // A finite decimal number with a point between white space; anything else (a decimal comma included) is 0.0.
    static double parseDouble(const QString& text);
};
