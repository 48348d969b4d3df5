#include "models/forms/form_config.h"

QList<FormFieldConfig> FormConfig::allFields() const {
    QList<FormFieldConfig> fields;
    for (const FormSection& section : sections)
        fields.append(section.fields);
    return fields;
}
