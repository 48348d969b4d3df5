#pragma once
// A whole data-entry form: its sections, the submit button's label and the padding around it.

#include "models/forms/form_section.h"

#include <QList>
#include <QMargins>
#include <QString>

struct FormConfig {
    static constexpr int defaultPadding = 16;

    QList<FormSection> sections;
    QString submitLabel;
    QMargins padding{defaultPadding, defaultPadding, defaultPadding, defaultPadding};

    // The fields of every section, in section order and field order: the next-field chain and the result order.
    QList<FormFieldConfig> allFields() const;
};
