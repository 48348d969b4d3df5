#include "l10n/app_localizations_en_us.h"

QString AppLocalizationsEnUs::localeName() const {
    return QStringLiteral("en_US");
}
