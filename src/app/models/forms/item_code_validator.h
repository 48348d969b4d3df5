#pragma once
// The check of an item's code in the forms that take one: present, and, for a number with a GTIN's length, a GS1
// check digit that matches, so that a mistyped code is refused before it is looked up or stored.

#include "models/forms/form_field_config.h"

class AppLocalizations;

class ItemCodeValidator final {
public:
    ItemCodeValidator() = delete;

    // `missing` is said for an empty code.
    static FormFieldConfig::Validator create(const AppLocalizations& texts, const QString& missing);
};
