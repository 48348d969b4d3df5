#pragma once
// The client form: contact (name, tax id, phone, e-mail), address (street lines, postal code, state, city) and
// billing (payment method, bank account). Shown read-only for a client already entered, editable for a new one.

#include "models/dto/client.h"
#include "models/forms/form_config.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

class AppLocalizations;

class ClientFormConfig final {
public:
    ClientFormConfig() = delete;

    // The form with the values of `client` (every field empty without one) and the choices of the two selectors,
    // as {"value", "label"} pairs.
    static FormConfig createConfig(const AppLocalizations& texts, const std::optional<Client>& client, bool readOnly,
                                   const QList<FormChoice>& paymentMethodOptions,
                                   const QList<FormChoice>& stateOptions);

    // A field without a check. `settings` are its options before the choices and the search switch are added.
    static FormFieldConfig optionalField(const QString& key, const QString& label,
                                         const std::optional<QString>& initialValue, const QVariantMap& settings,
                                         FormFieldType type = FormFieldType::text,
                                         const QList<FormChoice>& options = {}, bool enableSearch = false);

    // The whole value, as typed, is an address: word characters, dots or hyphens, "@", labels of word characters
    // or hyphens each followed by a dot, and a last label of 2 to 4 of them. Word characters are ASCII only.
    static bool isValidEmail(const QString& value);
};
