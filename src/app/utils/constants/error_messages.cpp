#include "utils/constants/error_messages.h"

#include "l10n/app_localizations_resolver.h"

namespace {

QString pick(const QString& spanish, const QString& english) {
    return AppLocalizationsResolver::currentIsSpanish() ? spanish : english;
}

} // namespace

QString ErrorMessages::authSessionExpired() {
    return pick(QStringLiteral("La sesión ha caducado. Vuelva a iniciar sesión."),
                QStringLiteral("Session expired. Please sign in again."));
}

QString ErrorMessages::errorJson() {
    return pick(QStringLiteral("JSON no válido"), QStringLiteral("Invalid JSON"));
}

QString ErrorMessages::pdfLoadingTitle() {
    return pick(QStringLiteral("Cargando PDF…"), QStringLiteral("Loading PDF…"));
}

QString ErrorMessages::pdfLoadingDescription() {
    return pick(QStringLiteral("Espere, por favor."), QStringLiteral("Please wait."));
}

QString ErrorMessages::sellingInvoiceErrorDescription() {
    return pick(QStringLiteral("No se ha podido generar la factura en este momento."),
                QStringLiteral("We couldn't generate your invoice at this time"));
}

QString ErrorMessages::sellingInvoiceSaleIdMissing() {
    return pick(QStringLiteral("Falta el ID de venta"), QStringLiteral("Sale ID not provided"));
}

QString ErrorMessages::actionFetch() {
    return pick(QStringLiteral("obtener"), QStringLiteral("fetch"));
}
QString ErrorMessages::actionCreate() {
    return pick(QStringLiteral("crear"), QStringLiteral("create"));
}
QString ErrorMessages::actionUpdate() {
    return pick(QStringLiteral("actualizar"), QStringLiteral("update"));
}
QString ErrorMessages::actionSignIn() {
    return pick(QStringLiteral("iniciar sesión"), QStringLiteral("sign in"));
}
QString ErrorMessages::actionSignOut() {
    return pick(QStringLiteral("cerrar sesión"), QStringLiteral("sign out"));
}

QString ErrorMessages::entityUser() {
    return pick(QStringLiteral("usuario"), QStringLiteral("user"));
}
QString ErrorMessages::entityWorkshops() {
    return pick(QStringLiteral("talleres"), QStringLiteral("workshops"));
}
QString ErrorMessages::entityInventories() {
    return pick(QStringLiteral("inventarios"), QStringLiteral("inventories"));
}
QString ErrorMessages::entityItems() {
    return pick(QStringLiteral("artículos"), QStringLiteral("items"));
}
QString ErrorMessages::entityClients() {
    return pick(QStringLiteral("clientes"), QStringLiteral("clients"));
}
QString ErrorMessages::entitySale() {
    return pick(QStringLiteral("venta"), QStringLiteral("sale"));
}
QString ErrorMessages::entitySales() {
    return pick(QStringLiteral("ventas"), QStringLiteral("sales"));
}
QString ErrorMessages::entityInvoice() {
    return pick(QStringLiteral("factura"), QStringLiteral("invoice"));
}

QString ErrorMessages::errorGeneric(const QString& action, const QString& entity, const QString& detail) {
    // Concatenated rather than arg()'d so a detail holding "%1" stays as the backend sent it.
    const QString head = pick(QStringLiteral("Error al "), QStringLiteral("Failed to "));
    return head + action + QLatin1Char(' ') + entity + QStringLiteral(": ") + detail;
}
