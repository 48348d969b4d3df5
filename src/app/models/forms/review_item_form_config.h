#pragma once
// The counting form: the UPC (read-only and greyed out when an entry already in the count is edited) and the
// counted quantity, which may be 0.

#include "models/forms/form_config.h"

#include <cstdint>

class AppLocalizations;

class ReviewItemFormConfig final {
public:
    ReviewItemFormConfig() = delete;

    static FormConfig createConfig(const AppLocalizations& texts, std::int64_t quantity, const QString& upc,
                                   bool readOnly);
};
