#include "models/forms/inventory_item_form_config.h"

#include "l10n/app_localizations.h"
#include "models/forms/item_code_validator.h"
#include "models/forms/number_checks.h"
#include "utils/helpers/currency_helper.h"

#include <tuple>

namespace {

FormFieldConfig::Validator presentText(const QString& missing) {
    return [missing](const QString& text) -> std::optional<QString> {
        if (text.isEmpty())
            return missing;
        return std::nullopt;
    };
}

FormFieldConfig::Validator number(const QString& missing, const QString& invalid, bool whole) {
    return [missing, invalid, whole](const QString& text) -> std::optional<QString> {
        if (text.isEmpty())
            return missing;
        if (whole) {
            const std::optional<std::int64_t> quantity = NumberChecks::wholeNumber(text);
            if (!quantity || *quantity <= 0)
                return invalid;
        } else if (!NumberChecks::amount(text)) {
            return invalid;
        }
        return std::nullopt;
    };
}

FormFieldConfig field(const QString& name, const QString& label, FormFieldType type,
                      const std::optional<QString>& initialValue) {
    FormFieldConfig config;
    config.name = name;
    config.label = label;
    config.type = type;
    config.required = true;
    config.initialValue = initialValue;
    return config;
}

} // namespace

FormConfig InventoryItemFormConfig::createConfig(const AppLocalizations& texts, const QString& currencyCode,
                                                 const InventoryItemFormValues& initial, bool locked) {
    const QString pleaseEnter = texts.formPleaseEnter();
    const QString invalid = texts.invalidNumber();
    const QString symbol = CurrencyHelper::getCurrencySymbol(currencyCode).value_or(QString());

    FormFieldConfig name = field(QStringLiteral("name"), texts.itemNameLabel(), FormFieldType::text, initial.name);
    name.validator = presentText(pleaseEnter + name.label.toLower());
    if (locked)
        name.options = {{QStringLiteral("readOnly"), true},
                        {QStringLiteral("decoration"), QVariantMap{{QStringLiteral("enabled"), false}}}};

    FormFieldConfig upc = field(QStringLiteral("upc"), texts.itemUpcLabel(), FormFieldType::text, initial.upc);
    upc.validator = ItemCodeValidator::create(texts, pleaseEnter + upc.label.toLower());

    QList<FormFieldConfig> prices;
    for (const auto& [key, label, value] :
         {std::tuple{QStringLiteral("price_buy"), texts.itemBuyPriceLabel(), initial.buyPrice},
          std::tuple{QStringLiteral("price_sell"), texts.itemSellPriceLabel(), initial.sellPrice}}) {
        FormFieldConfig price = field(key, label, FormFieldType::double_, value);
        price.keyboardType = FormKeyboardType::decimal;
        price.validator = number(pleaseEnter + label.toLower(), invalid, false);
        price.options = {{QStringLiteral("readOnly"), locked},
                         {QStringLiteral("decoration"),
                          QVariantMap{{QStringLiteral("suffixText"), symbol}, {QStringLiteral("enabled"), !locked}}}};
        prices.append(price);
    }

    FormFieldConfig quantity =
        field(QStringLiteral("quantity"), texts.itemQuantityLabel(), FormFieldType::int_, initial.quantity);
    quantity.keyboardType = FormKeyboardType::number;
    quantity.validator = number(pleaseEnter + quantity.label.toLower(), invalid, true);

    FormConfig config;
    config.sections = {FormSection{texts.itemDetailsSection(), {name, upc, prices.at(0), prices.at(1), quantity}}};
    config.submitLabel = texts.commonConfirm();
    return config;
}
