#include "models/forms/form_field_config.h"

namespace {

QVariantMap decorationOf(const QVariantMap& options) {
    return options.value(QStringLiteral("decoration")).toMap();
}

bool isTrue(const QVariant& value) {
    return value.typeId() == QMetaType::Bool && value.toBool();
}

} // namespace

bool FormFieldConfig::readOnly() const {
    return isTrue(options.value(QStringLiteral("readOnly")));
}

bool FormFieldConfig::enabled() const {
    const QVariant enabled = decorationOf(options).value(QStringLiteral("enabled"));
    return !enabled.isValid() || enabled.toBool();
}

QString FormFieldConfig::prefixText() const {
    return decorationOf(options).value(QStringLiteral("prefixText")).toString();
}

QString FormFieldConfig::suffixText() const {
    return decorationOf(options).value(QStringLiteral("suffixText")).toString();
}

QString FormFieldConfig::hintText() const {
    return decorationOf(options).value(QStringLiteral("hintText")).toString();
}

QList<FormChoice> FormFieldConfig::choices() const {
    QList<FormChoice> choices;
    const QVariantList entries = options.value(QStringLiteral("options")).toList();
    for (const QVariant& entry : entries) {
        if (entry.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap map = entry.toMap();
        const QVariant label = map.value(QStringLiteral("label"));
        choices.append({map.value(QStringLiteral("value")).toString(),
                        label.isValid() && !label.isNull() ? std::optional<QString>(label.toString()) : std::nullopt});
    }
    return choices;
}

bool FormFieldConfig::enableSearch() const {
    return isTrue(options.value(QStringLiteral("enableSearch")));
}

QString FormFieldConfig::decoratedLabel() const {
    return required ? label + QStringLiteral(" (*)") : label;
}
