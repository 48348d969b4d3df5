#include "l10n/app_localizations_es.h"

QString AppLocalizationsEs::localeName() const {
    return QStringLiteral("es");
}

QString AppLocalizationsEs::appTitle() const {
    return QStringLiteral("Tallyvane");
}
QString AppLocalizationsEs::keyringUnavailable() const {
    return QStringLiteral(
        "No hay llavero seguro disponible: la sesión se guardará solo mientras la aplicación esté abierta.");
}

QString AppLocalizationsEs::commonDismiss() const {
    return QStringLiteral("Descartar");
}
QString AppLocalizationsEs::commonConfirm() const {
    return QStringLiteral("Confirmar");
}

QString AppLocalizationsEs::validationErrorTitle() const {
    return QStringLiteral("Error de Validación");
}
QString AppLocalizationsEs::databaseErrorTitle() const {
    return QStringLiteral("Error de Base de Datos");
}

QString AppLocalizationsEs::signInEmailLabel() const {
    return QStringLiteral("Correo electrónico");
}
QString AppLocalizationsEs::signInEmailRequired() const {
    return QStringLiteral("Por favor ingrese su correo electrónico");
}
QString AppLocalizationsEs::signInPasswordLabel() const {
    return QStringLiteral("Contraseña");
}
QString AppLocalizationsEs::signInPasswordRequired() const {
    return QStringLiteral("Por favor ingrese su contraseña");
}
QString AppLocalizationsEs::signInButton() const {
    return QStringLiteral("Iniciar sesión");
}

QString AppLocalizationsEs::localeSelectTitle() const {
    return QStringLiteral("Seleccionar idioma");
}
QString AppLocalizationsEs::localeLabelEnUs() const {
    return QStringLiteral("Inglés (Estados Unidos)");
}
QString AppLocalizationsEs::localeLabelEsEs() const {
    return QStringLiteral("Español (España)");
}

QString AppLocalizationsEs::dateFrom() const {
    return QStringLiteral("Desde");
}
QString AppLocalizationsEs::dateTo() const {
    return QStringLiteral("Hasta");
}
QString AppLocalizationsEs::dateClear() const {
    return QStringLiteral("Borrar fecha");
}

QString AppLocalizationsEs::currencyUsd() const {
    return QStringLiteral("Dólar Estadounidense");
}
QString AppLocalizationsEs::currencyEur() const {
    return QStringLiteral("Euro");
}
QString AppLocalizationsEs::currencyGbp() const {
    return QStringLiteral("Libra Esterlina");
}

QString AppLocalizationsEs::paymentCash() const {
    return QStringLiteral("Efectivo");
}
QString AppLocalizationsEs::paymentCashReceipt() const {
    return QStringLiteral("Recibo a la vista");
}
QString AppLocalizationsEs::paymentCard() const {
    return QStringLiteral("Tarjeta");
}
QString AppLocalizationsEs::paymentBankTransfer() const {
    return QStringLiteral("Transferencia");
}
QString AppLocalizationsEs::paymentCheque() const {
    return QStringLiteral("Cheque");
}
