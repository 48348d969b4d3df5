#include "ui/forms/form_field_manager.h"

FormFieldManager::FormFieldManager(const QList<FormFieldConfig>& fields, TextControllers controllers)
    : m_controllers(std::move(controllers)) {
    addControllers(fields);
}

void FormFieldManager::addControllers(const QList<FormFieldConfig>& fields) {
    for (const FormFieldConfig& field : fields) {
        if (!m_controllers.value(field.name))
            m_controllers.insert(field.name, std::make_shared<TextController>(field.initialValue.value_or(QString())));
    }
}

void FormFieldManager::setFocusTarget(const QString& name, QWidget* target) {
    m_focusTargets.insert(name, target);
}

QWidget* FormFieldManager::focusTarget(const QString& name) const {
    return m_focusTargets.value(name).data();
}

void FormFieldManager::requestInitialFocus(const QList<FormFieldConfig>& fields) const {
    if (fields.isEmpty())
        return;
    if (QWidget* target = focusTarget(fields.first().name))
        target->setFocus(Qt::OtherFocusReason);
}

void FormFieldManager::clearForm() {
    for (const std::shared_ptr<TextController>& controller : std::as_const(m_controllers))
        controller->clear();
}

std::optional<FormFieldConfig> FormFieldManager::getNextField(const FormFieldConfig& field,
                                                              const QList<FormFieldConfig>& fields) {
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (fields.at(i).name == field.name)
            return i + 1 < fields.size() ? std::optional<FormFieldConfig>(fields.at(i + 1)) : std::nullopt;
    }
    return fields.isEmpty() ? std::nullopt : std::optional<FormFieldConfig>(fields.first());
}
