#include "models/forms/seller_form_config.h"

#include "l10n/app_localizations.h"
#include "models/forms/client_form_config.h"
#include "models/forms/spanish_tax_id.h"

#include <QRegularExpression>

namespace {

const QString kLegalName = QStringLiteral("legal_name");
const QString kTaxId = QStringLiteral("tax_id");
const QString kStreet = QStringLiteral("street");
const QString kPostalCode = QStringLiteral("postal_code");
const QString kTown = QStringLiteral("town");
const QString kProvince = QStringLiteral("province");
const QString kPhone = QStringLiteral("phone");
const QString kEmail = QStringLiteral("email");

// The tax agency's record bounds the legal name (NombreRazon, 120); the backend bounds the rest alike.
constexpr qsizetype kMaxName = 120;
constexpr qsizetype kMaxPlace = 50;
constexpr qsizetype kMaxPhone = 20;
constexpr qsizetype kMaxEmail = 120;

std::optional<QString> given(const FormValues& values, const QString& key) {
    const QString text = values.text(key).trimmed();
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

std::optional<QString> tooLong(const AppLocalizations& texts, const QString& text, qsizetype maximum) {
    if (text.size() > maximum)
        return texts.sellerTooLong(maximum);
    return std::nullopt;
}

std::optional<QString> taxIdFault(const AppLocalizations& texts, const QString& text) {
    const std::optional<TaxIdFault> fault = SpanishTaxId::fault(text);
    if (!fault)
        return std::nullopt;
    switch (*fault) {
    case TaxIdFault::wrongLetter:
        return texts.sellerTaxIdWrongLetter();
    case TaxIdFault::wrongControl:
        return texts.sellerTaxIdWrongControl();
    case TaxIdFault::notANif:
        break;
    }
    return texts.sellerTaxIdNotNif();
}

std::optional<QString> postalCodeFault(const AppLocalizations& texts, const QString& text) {
    static const QRegularExpression spanish(QStringLiteral("^(0[1-9]|[1-4][0-9]|5[0-2])[0-9]{3}$"));
    if (spanish.match(text).hasMatch())
        return std::nullopt;
    return texts.sellerPostalCodeInvalid();
}

// The backend's own shape of an address: something, "@", something with a dot in it, no blanks.
std::optional<QString> emailFault(const AppLocalizations& texts, const QString& text) {
    static const QRegularExpression shape(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    if (!shape.match(text).hasMatch())
        return texts.clientEmailInvalid();
    return tooLong(texts, text, kMaxEmail);
}

// Whether a blank field is refused: never, always, or while the form's condition holds.
enum class Need { optional, required, conditional };

FormFieldConfig sellerField(const AppLocalizations& texts, const QString& key, const std::optional<QString>& value,
                            Need need, const std::function<bool()>& condition = {}) {
    const QString label = SellerFormConfig::fieldLabel(texts, key);
    FormFieldConfig field = ClientFormConfig::optionalField(key, label, value, {});
    field.required = need == Need::required;
    const QString missing = texts.sellerFieldRequired(label);
    field.validator = [&texts, key, missing, need, condition](const QString& text) -> std::optional<QString> {
        const QString trimmed = text.trimmed();
        if (!trimmed.isEmpty())
            return SellerFormConfig::textFault(texts, key, trimmed);
        const bool refused = need == Need::required || (need == Need::conditional && condition());
        return refused ? std::optional<QString>(missing) : std::nullopt;
    };
    return field;
}

} // namespace

FormConfig SellerFormConfig::createConfig(const AppLocalizations& texts, const std::optional<Workshop>& workshop) {
    FormConfig config;
    config.sections = sellerSections(texts, workshop ? workshop->seller : std::nullopt);
    config.sections.append(limitSection(texts, workshop ? workshop->simplifiedInvoiceLimit : std::nullopt));
    config.submitLabel = texts.sellerSave();
    return config;
}

QList<FormSection> SellerFormConfig::sellerSections(const AppLocalizations& texts, const std::optional<Seller>& seller,
                                                    const std::function<bool()>& requiredWhen) {
    const Seller shown = seller.value_or(Seller());
    const Need need = requiredWhen ? Need::conditional : Need::required;
    auto field = [&](const QString& key, const std::optional<QString>& value) {
        return sellerField(texts, key, value, need, requiredWhen);
    };
    FormFieldConfig postalCode = field(kPostalCode, shown.postalCode);
    postalCode.keyboardType = FormKeyboardType::number;
    FormFieldConfig phone = sellerField(texts, kPhone, shown.phone, Need::optional);
    phone.type = FormFieldType::phone;
    phone.keyboardType = FormKeyboardType::phone;
    FormFieldConfig email = sellerField(texts, kEmail, shown.email, Need::optional);
    email.type = FormFieldType::email;
    email.keyboardType = FormKeyboardType::emailAddress;
    return {
        FormSection{texts.sellerIdentitySection(), {field(kLegalName, shown.legalName), field(kTaxId, shown.taxId)}},
        FormSection{
            texts.sellerAddressSection(),
            {field(kStreet, shown.street), postalCode, field(kTown, shown.town), field(kProvince, shown.province)}},
        FormSection{texts.sellerContactSection(), {phone, email}}};
}

FormSection SellerFormConfig::limitSection(const AppLocalizations& texts, std::optional<std::int64_t> limit) {
    const QList<FormChoice> choices{{QString::number(generalLimit), texts.sellerLimitGeneral()},
                                    {QString::number(retailLimit), texts.sellerLimitRetail()}};
    FormFieldConfig field = ClientFormConfig::optionalField(limitKey, texts.sellerLimitLabel(),
                                                            QString::number(limit.value_or(generalLimit)), {},
                                                            FormFieldType::select, choices);
    field.required = true;
    return {texts.sellerInvoicingSection(), {field}};
}

Seller SellerFormConfig::toSeller(const FormValues& values) {
    const std::optional<QString> taxId = given(values, kTaxId);
    return {given(values, kLegalName), taxId ? std::optional<QString>(SpanishTaxId::normalized(*taxId)) : taxId,
            given(values, kStreet),    given(values, kPostalCode),
            given(values, kTown),      given(values, kProvince),
            given(values, kPhone),     given(values, kEmail)};
}

bool SellerFormConfig::anyGiven(const FormValues& values) {
    for (const QString& key : {kLegalName, kTaxId, kStreet, kPostalCode, kTown, kProvince, kPhone, kEmail})
        if (given(values, key))
            return true;
    return false;
}

std::int64_t SellerFormConfig::limitOf(const FormValues& values) {
    return values.text(limitKey) == QString::number(retailLimit) ? retailLimit : generalLimit;
}

QString SellerFormConfig::fieldLabel(const AppLocalizations& texts, const QString& key) {
    if (key == kLegalName)
        return texts.sellerLegalName();
    if (key == kTaxId)
        return texts.sellerTaxId();
    if (key == kStreet)
        return texts.sellerStreet();
    if (key == kPostalCode)
        return texts.sellerPostalCode();
    if (key == kTown)
        return texts.sellerTown();
    if (key == kProvince)
        return texts.sellerProvince();
    if (key == kPhone)
        return texts.sellerPhone();
    if (key == kEmail)
        return texts.sellerEmail();
    return key;
}

std::optional<QString> SellerFormConfig::textFault(const AppLocalizations& texts, const QString& key,
                                                   const QString& text) {
    if (key == kTaxId)
        return taxIdFault(texts, text);
    if (key == kPostalCode)
        return postalCodeFault(texts, text);
    if (key == kEmail)
        return emailFault(texts, text);
    if (key == kLegalName || key == kStreet)
        return tooLong(texts, text, kMaxName);
    if (key == kTown || key == kProvince)
        return tooLong(texts, text, kMaxPlace);
    if (key == kPhone)
        return tooLong(texts, text, kMaxPhone);
    return std::nullopt;
}
