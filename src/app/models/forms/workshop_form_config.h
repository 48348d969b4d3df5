#pragma once
// The new-workshop form: name, currency (one of the currencies the application can show, euro first chosen) and
// an optional VAT rate written with a decimal point.

#include "models/forms/form_config.h"

class AppLocalizations;

class WorkshopFormConfig final {
public:
    WorkshopFormConfig() = delete;

    static FormConfig createConfig(const AppLocalizations& texts);
    // A decimal number with a point, surrounding blanks allowed; none for anything else ("21,5" included).
    static std::optional<double> parseVat(const QString& text);
};
