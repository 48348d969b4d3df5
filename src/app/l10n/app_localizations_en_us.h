#pragma once
// The English texts for the United States; identical to the general English set.

#include "l10n/app_localizations_en.h"

class AppLocalizationsEnUs final : public AppLocalizationsEn {
public:
    QString localeName() const override;
};
