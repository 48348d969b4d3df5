#include "utils/constants/refusal_texts.h"

#include "l10n/app_localizations_resolver.h"
#include "utils/helpers/currency_helper.h"

#include <functional>

namespace {

QString pick(const QString& spanish, const QString& english) {
    return AppLocalizationsResolver::currentIsSpanish() ? spanish : english;
}

// Concatenated rather than arg()'d: a name holding "%1" stays as it was typed.
QString notEnoughStock(const RefusalTexts::Params& p) {
    return pick(QStringLiteral("No hay existencias suficientes de «") + p.value(QStringLiteral("name")) +
                    QStringLiteral("»: quedan ") + p.value(QStringLiteral("in_stock")) +
                    QStringLiteral(" y se necesitan ") + p.value(QStringLiteral("needed")) + QLatin1Char('.'),
                QStringLiteral("Not enough stock of \"") + p.value(QStringLiteral("name")) + QStringLiteral("\": ") +
                    p.value(QStringLiteral("in_stock")) + QStringLiteral(" left, ") +
                    p.value(QStringLiteral("needed")) + QStringLiteral(" needed."));
}

QString tooMuchStock(const RefusalTexts::Params& p) {
    return pick(QStringLiteral("«") + p.value(QStringLiteral("name")) + QStringLiteral("» no puede tener más de ") +
                    p.value(QStringLiteral("most")) + QStringLiteral(" unidades."),
                QStringLiteral("\"") + p.value(QStringLiteral("name")) + QStringLiteral("\" can not hold more than ") +
                    p.value(QStringLiteral("most")) + QStringLiteral(" units."));
}

QString aboveSimplifiedLimit(const RefusalTexts::Params& p) {
    bool ok = false;
    const qint64 cents = p.value(QStringLiteral("limit_minor")).toLongLong(&ok);
    const QString limit =
        ok ? CurrencyHelper::formatCurrency(static_cast<double>(cents) / 100.0).value_or(QString()) : QString();
    return pick(QStringLiteral("La venta supera el límite de la factura simplificada (") + limit +
                    QStringLiteral("): elija un cliente con NIF."),
                QStringLiteral("The sale is above the simplified invoice limit (") + limit +
                    QStringLiteral("): choose a client with a tax id."));
}

QString clientTaxIdInvalid(const RefusalTexts::Params& p) {
    return pick(QStringLiteral("El NIF del cliente (") + p.value(QStringLiteral("tax_id")) +
                    QStringLiteral(") no es válido: corríjalo en la ficha del cliente o venda al cliente al contado."),
                QStringLiteral("The client's tax id (") + p.value(QStringLiteral("tax_id")) +
                    QStringLiteral(") is not valid: correct it in the client's details or sell to the walk-in "
                                   "client."));
}

QString invoiceNotesFixed(const RefusalTexts::Params& p) {
    return pick(QStringLiteral("Las notas forman parte de la factura ") + p.value(QStringLiteral("number")) +
                    QStringLiteral(", ya emitida, y no se pueden cambiar."),
                QStringLiteral("The notes are part of invoice ") + p.value(QStringLiteral("number")) +
                    QStringLiteral(", which is issued, and can not change."));
}

using Saying = std::function<QString(const RefusalTexts::Params&)>;

Saying fixed(QString spanish, QString english) {
    return [spanish = std::move(spanish), english = std::move(english)](const RefusalTexts::Params&) {
        return pick(spanish, english);
    };
}

const QHash<QString, Saying>& sayings() {
    static const QHash<QString, Saying> table{
        {QStringLiteral("invalid_credentials"),
         fixed(QStringLiteral("El correo electrónico o la contraseña no son correctos."),
               QStringLiteral("The e-mail or the password is not correct."))},
        {QStringLiteral("too_many_sign_in_attempts"),
         fixed(QStringLiteral("Demasiados intentos fallidos. Espere unos minutos y vuelva a intentarlo."),
               QStringLiteral("Too many failed attempts. Wait a few minutes and try again."))},
        {QStringLiteral("server_busy"),
         fixed(QStringLiteral("El servidor está ocupado. Vuelva a intentarlo en unos segundos."),
               QStringLiteral("The server is busy. Try again in a few seconds."))},
        {QStringLiteral("not_enough_stock"), notEnoughStock},
        {QStringLiteral("too_much_stock"), tooMuchStock},
        {QStringLiteral("seller_incomplete"),
         fixed(QStringLiteral("Faltan datos fiscales del taller: complételos en Ajustes para emitir facturas."),
               QStringLiteral("The workshop's tax details are incomplete: complete them in Settings to issue "
                              "invoices."))},
        {QStringLiteral("above_simplified_limit"), aboveSimplifiedLimit},
        {QStringLiteral("client_tax_id_invalid"), clientTaxIdInvalid},
        {QStringLiteral("sale_not_invoiceable"),
         fixed(QStringLiteral("Una venta anulada o devuelta no lleva factura."),
               QStringLiteral("A cancelled or refunded sale gets no invoice."))},
        {QStringLiteral("already_invoiced"),
         fixed(QStringLiteral("La venta ya tiene factura."), QStringLiteral("The sale already has an invoice."))},
        {QStringLiteral("invoice_notes_fixed"), invoiceNotesFixed},
        {QStringLiteral("postal_code_unknown"),
         fixed(QStringLiteral("No se conoce ese código postal."), QStringLiteral("That postal code is not known."))},
    };
    return table;
}

} // namespace

std::optional<QString> RefusalTexts::forCode(const QString& code, const Params& params) {
    const auto saying = sayings().constFind(code);
    if (saying == sayings().constEnd())
        return std::nullopt;
    return (*saying)(params);
}
