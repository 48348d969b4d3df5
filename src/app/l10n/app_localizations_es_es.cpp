#include "l10n/app_localizations_es_es.h"

QString AppLocalizationsEsEs::localeName() const {
    return QStringLiteral("es_ES");
}
