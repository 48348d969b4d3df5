#pragma once
// The controllers and focus targets of one generic form. Controllers are shared with the owner; the manager adds
// one, holding the field's initial value, for every field the owner did not supply.

#include "models/forms/form_field_config.h"
#include "models/forms/text_controller.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class FormFieldManager final {
public:
    FormFieldManager(const QList<FormFieldConfig>& fields, TextControllers controllers);

    // Adds a controller for every field without one; a controller already there keeps its text.
    void addControllers(const QList<FormFieldConfig>& fields);
    const TextControllers& controllers() const { return m_controllers; }
    std::shared_ptr<TextController> controller(const QString& name) const { return m_controllers.value(name); }

    void setFocusTarget(const QString& name, QWidget* target);
    QWidget* focusTarget(const QString& name) const;
    // Focuses the first field; nothing for a form without fields.
    void requestInitialFocus(const QList<FormFieldConfig>& fields) const;
    // Empties every controller.
    void clearForm();

    // The field after `field`; the first one when `field` is not in the list; none after the last.
    static std::optional<FormFieldConfig> getNextField(const FormFieldConfig& field,
                                                       const QList<FormFieldConfig>& fields);

private:
    TextControllers m_controllers;
    QHash<QString, QPointer<QWidget>> m_focusTargets;
};
