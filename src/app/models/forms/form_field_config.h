#pragma once
// How one field of a form is described: its key, label, kind, checks and the loose settings in `options`
// ("readOnly", "decoration", "options", "enableSearch"), read through the accessors below.

#include "models/forms/form_choice.h"
#include "models/forms/form_field_type.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

struct FormFieldConfig {
    // Given the field's text (a selector's value, "" when none is chosen); gives the message when the check fails.
    using Validator = std::function<std::optional<QString>(const QString&)>;

    QString name;
    QString label;
    FormFieldType type = FormFieldType::text;
    bool required = false;
    std::optional<QString> initialValue;
    Validator validator;
    std::optional<FormKeyboardType> keyboardType;
    QVariantMap options;

    bool readOnly() const;
    // "decoration" -> "enabled"; absent means enabled.
    bool enabled() const;
    QString prefixText() const;
    QString suffixText() const;
    QString hintText() const;
    // The entries of "options" that are maps, in order; entries without a "value" get an empty value.
    QList<FormChoice> choices() const;
    // Only the value true enables the search box of a selector.
    bool enableSearch() const;
    // The label with " (*)" when the field is required.
    QString decoratedLabel() const;
};
