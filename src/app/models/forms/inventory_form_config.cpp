#include "models/forms/inventory_form_config.h"

#include "l10n/app_localizations.h"

FormConfig InventoryFormConfig::createConfig(const AppLocalizations& texts) {
    FormFieldConfig name;
    name.name = QStringLiteral("name");
    name.label = texts.inventoryNameLabel();
    name.type = FormFieldType::text;
    name.required = true;
    const QString missing = texts.formPleaseEnter() + name.label.toLower();
    name.validator = [missing](const QString& text) -> std::optional<QString> {
        if (text.trimmed().isEmpty())
            return missing;
        return std::nullopt;
    };

    FormConfig config;
    config.sections = {FormSection{texts.inventoryTitle(), {name}}};
    config.submitLabel = texts.inventoryCreateTitle();
    return config;
}
