#pragma once
// The Spanish texts for Spain; identical to the general Spanish set.

#include "l10n/app_localizations_es.h"

class AppLocalizationsEsEs final : public AppLocalizationsEs {
public:
    QString localeName() const override;
};
