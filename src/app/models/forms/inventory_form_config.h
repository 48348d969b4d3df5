#pragma once
// The new-inventory form: one required name, which must hold more than white space.

#include "models/forms/form_config.h"

class AppLocalizations;

class InventoryFormConfig final {
public:
    InventoryFormConfig() = delete;

    static FormConfig createConfig(const AppLocalizations& texts);
};
