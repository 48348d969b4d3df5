#pragma once
// A titled group of fields, shown in order.

#include "models/forms/form_field_config.h"

#include <QList>
#include <QString>

struct FormSection {
    QString title;
    QList<FormFieldConfig> fields;
};
