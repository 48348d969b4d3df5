/*
 * Builds the client form. createConfig lays out three sections of fields, each pre-filled from the
 * optional client. optionalField produces every field, and requiredField adds the required flag
 * and a check on top of it. The e-mail check uses a single compiled pattern. A read-only form
 * gives every field the same settings map, and select fields also carry their choices and search
 * switch in that map.
 */
#include "models/forms/client_form_config.h"

#include "l10n/app_localizations.h"

#include <QRegularExpression>
#include <QVariantList>

namespace {

// The address pattern as the backend's other clients write it, "^[\w-\.]+@([\w-]+\.)+[\w-]{2,4}$", read as
// ECMAScript reads it. PCRE2 refuses "\w-\." as a range, so the hyphen moves to the end of the class; and its "$"
// would also accept a final line break, so the pattern is anchored at the very end instead.
const QRegularExpression& emailPattern() {
    // The function-local static is built once, on the first call, so the pattern is compiled only
    // once.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral(R"([\w.-]+@(?:[\w-]+\.)+[\w-]{2,4})")));
    return pattern;
}

QVariantList choiceList(const QList<FormChoice>& choices) {
    QVariantList list;
    for (const FormChoice& choice : choices)
        list.append(QVariantMap{{QStringLiteral("value"), choice.value},
                                {QStringLiteral("label"), choice.label.value_or(choice.value)}});
    return list;
}

// A required text: only the empty text is missing, unless `blankIsMissing`.
FormFieldConfig::Validator requiredCheck(const AppLocalizations& texts, const QString& label, bool blankIsMissing) {
    // The message is built once, when the field is made, and the check keeps its own copy.
    const QString message = texts.formPleaseEnter() + label.toLower();
    return [message, blankIsMissing](const QString& text) -> std::optional<QString> {
        // Example: "  " counts as given for the name and the phone but as missing for the tax id,
        // which passes blankIsMissing as true.
        const bool missing = blankIsMissing ? text.trimmed().isEmpty() : text.isEmpty();
        if (missing)
            return message;
        return std::nullopt;
    };
}

FormFieldConfig requiredField(const QString& key, const QString& label, const std::optional<QString>& initialValue,
                              const QVariantMap& settings, FormFieldConfig::Validator check) {
    // Starts from the plain field, so the required field keeps the same key, label, initial value
    // and settings.
    FormFieldConfig field = ClientFormConfig::optionalField(key, label, initialValue, settings);
    field.required = true;
    field.validator = std::move(check);
    return field;
}

// Fields show their values as read-only, with decoration disabled.
QVariantMap readOnlySettings() {
    return {{QStringLiteral("readOnly"), true},
            {QStringLiteral("decoration"), QVariantMap{{QStringLiteral("enabled"), false}}}};
}

// The client's value of one field; none without a client.
template <typename Member> std::optional<QString> valueOf(const std::optional<Client>& client, Member member) {
    if (!client)
        return std::nullopt;
    // The member is read through a pointer to member, so one helper serves every field.
    return (*client).*member;
}

} // namespace

FormConfig ClientFormConfig::createConfig(const AppLocalizations& texts, const std::optional<Client>& client,
                                          bool readOnly, const QList<FormChoice>& paymentMethodOptions,
                                          const QList<FormChoice>& stateOptions) {
    // An editable form passes an empty settings map, so its fields carry no readOnly entry.
    const QVariantMap settings = readOnly ? readOnlySettings() : QVariantMap();

    FormFieldConfig name =
        requiredField(QStringLiteral("name"), texts.clientNameLabel(), valueOf(client, &Client::name), settings,
                      requiredCheck(texts, texts.clientNameLabel(), false));
    FormFieldConfig tin = requiredField(QStringLiteral("tin"), texts.clientTinLabel(), valueOf(client, &Client::tin),
                                        settings, requiredCheck(texts, texts.clientTinLabel(), true));
    FormFieldConfig phone =
        requiredField(QStringLiteral("phone"), texts.clientPhoneLabel(), valueOf(client, &Client::phone), settings,
                      requiredCheck(texts, texts.clientPhoneLabel(), false));
    // The phone field is required like the name, but it is typed and entered as a phone number.
    phone.type = FormFieldType::phone;
    phone.keyboardType = FormKeyboardType::phone;
    FormFieldConfig email = optionalField(QStringLiteral("email"), texts.clientEmailLabel(),
                                          valueOf(client, &Client::email), settings, FormFieldType::email);
    email.keyboardType = FormKeyboardType::emailAddress;
    const QString invalidEmail = texts.clientEmailInvalid();
    // E-mail stays optional: an empty text passes, and any other text must match the pattern.
    email.validator = [invalidEmail](const QString& text) -> std::optional<QString> {
        if (!text.isEmpty() && !isValidEmail(text))
            return invalidEmail;
        return std::nullopt;
    };

    FormConfig config;
    // State is a select with search over the given state choices; payment method is a select over
    // its own choices without search.
    config.sections = {
        FormSection{texts.clientContactSection(), {name, tin, phone, email}},
        FormSection{
            texts.clientAddressSection(),
            {optionalField(QStringLiteral("street_line1"), texts.clientStreetLine1Label(),
                           valueOf(client, &Client::streetLine1), settings),
             optionalField(QStringLiteral("street_line2"), texts.clientStreetLine2Label(),
                           valueOf(client, &Client::streetLine2), settings),
             optionalField(QStringLiteral("postal_code"), texts.clientPostalCodeLabel(),
                           valueOf(client, &Client::postalCode), settings),
             optionalField(QStringLiteral("state"), texts.clientStateLabel(), valueOf(client, &Client::state), settings,
                           FormFieldType::select, stateOptions, true),
             optionalField(QStringLiteral("city"), texts.clientCityLabel(), valueOf(client, &Client::city), settings)}},
        FormSection{
            texts.clientBillingSection(),
            {optionalField(QStringLiteral("payment_method"), texts.clientPaymentMethodLabel(),
                           valueOf(client, &Client::paymentMethod), settings, FormFieldType::select,
                           paymentMethodOptions, false),
             optionalField(QStringLiteral("bin"), texts.clientBinLabel(), valueOf(client, &Client::bin), settings)}},
    };
    config.submitLabel = texts.commonConfirm();
    return config;
}

FormFieldConfig ClientFormConfig::optionalField(const QString& key, const QString& label,
                                                const std::optional<QString>& initialValue, const QVariantMap& settings,
                                                FormFieldType type, const QList<FormChoice>& options,
                                                bool enableSearch) {
    FormFieldConfig field;
    field.name = key;
    field.label = label;
    field.type = type;
    field.initialValue = initialValue;
    // The settings are copied first and the select entries are added afterwards, so a read-only
    // select keeps readOnly and decoration beside its choices.
    field.options = settings;
    // Choices and the search switch are added only for a select; other field types ignore the
    // options and enableSearch arguments.
    if (type == FormFieldType::select) {
        field.options.insert(QStringLiteral("options"), choiceList(options));
        field.options.insert(QStringLiteral("enableSearch"), enableSearch);
    }
    return field;
}

bool ClientFormConfig::isValidEmail(const QString& value) {
    return emailPattern().match(value).hasMatch();
}
