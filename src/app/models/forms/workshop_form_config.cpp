#include "models/forms/workshop_form_config.h"

#include "l10n/app_localizations.h"
#include "models/forms/number_checks.h"
#include "utils/helpers/currency_helper.h"

#include <QVariantList>
#include <QVariantMap>

namespace {

const QString kDefaultCurrency = QStringLiteral("EUR");

FormFieldConfig::Validator requiredText(const AppLocalizations& texts, const QString& label) {
    const QString message = texts.formPleaseEnter() + label.toLower();
    return [message](const QString& text) -> std::optional<QString> {
        if (text.trimmed().isEmpty())
            return message;
        return std::nullopt;
    };
}

QVariantList currencyChoices(const AppLocalizations& texts) {
    QVariantList choices;
    for (const QString& code : CurrencyHelper::availableIsoCodes())
        choices.append(QVariantMap{{QStringLiteral("value"), code},
                                   {QStringLiteral("label"), CurrencyHelper::getCurrencyName(code, texts)}});
    return choices;
}

} // namespace

FormConfig WorkshopFormConfig::createConfig(const AppLocalizations& texts) {
    FormFieldConfig name;
    name.name = QStringLiteral("name");
    name.label = texts.workshopNameLabel();
    name.type = FormFieldType::text;
    name.required = true;
    name.validator = requiredText(texts, name.label);

    FormFieldConfig currency;
    currency.name = QStringLiteral("currency");
    currency.label = texts.workshopCurrencyLabel();
    currency.type = FormFieldType::select;
    currency.required = true;
    currency.initialValue = kDefaultCurrency;
    currency.validator = requiredText(texts, currency.label);
    currency.options = {{QStringLiteral("options"), currencyChoices(texts)}};

    FormFieldConfig vat;
    vat.name = QStringLiteral("vat");
    vat.label = texts.workshopVatLabel();
    vat.type = FormFieldType::double_;
    vat.keyboardType = FormKeyboardType::decimal;
    const QString invalid = texts.invalidNumber();
    vat.validator = [invalid](const QString& text) -> std::optional<QString> {
        if (!text.trimmed().isEmpty() && !parseVat(text))
            return invalid;
        return std::nullopt;
    };

    FormConfig config;
    config.sections = {FormSection{texts.settingsWorkshopGroup(), {name, currency, vat}}};
    config.submitLabel = texts.workshopCreateTitle();
    return config;
}

std::optional<double> WorkshopFormConfig::parseVat(const QString& text) {
    return NumberChecks::decimal(text);
}
