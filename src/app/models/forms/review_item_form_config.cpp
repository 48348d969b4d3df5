#include "models/forms/review_item_form_config.h"

#include "l10n/app_localizations.h"
#include "models/forms/item_code_validator.h"
#include "models/forms/number_checks.h"

FormConfig ReviewItemFormConfig::createConfig(const AppLocalizations& texts, std::int64_t quantity, const QString& upc,
                                              bool readOnly) {
    const QString pleaseEnter = texts.formPleaseEnter();

    FormFieldConfig code;
    code.name = QStringLiteral("upc");
    code.label = texts.itemUpcLabel();
    code.type = FormFieldType::text;
    code.required = true;
    code.initialValue = upc;
    code.validator = ItemCodeValidator::create(texts, pleaseEnter + code.label.toLower());
    if (readOnly)
        code.options = {{QStringLiteral("readOnly"), true},
                        {QStringLiteral("decoration"), QVariantMap{{QStringLiteral("enabled"), false}}}};

    FormFieldConfig counted;
    counted.name = QStringLiteral("quantity");
    counted.label = texts.itemQuantityLabel();
    counted.type = FormFieldType::int_;
    counted.required = true;
    counted.keyboardType = FormKeyboardType::number;
    counted.initialValue = QString::number(quantity);
    const QString missingQuantity = pleaseEnter + counted.label.toLower();
    const QString invalid = texts.invalidNumber();
    counted.validator = [missingQuantity, invalid](const QString& text) -> std::optional<QString> {
        if (text.isEmpty())
            return missingQuantity;
        const std::optional<std::int64_t> value = NumberChecks::wholeNumber(text);
        if (!value || *value < 0)
            return invalid;
        return std::nullopt;
    };

    FormConfig config;
    config.sections = {FormSection{texts.itemDetailsSection(), {code, counted}}};
    config.submitLabel = texts.commonConfirm();
    return config;
}
