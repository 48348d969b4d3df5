/*
 * Reads the details body of a stored sale, whatever shape it comes in. read finds the sale either
 * under "sale" or as the body itself, and looks for lines and invoices in several places. fromJson
 * wraps read so that a failure logs the error and the whole body before the same exception goes on
 * to the caller. The invoice getters look only at the first invoice in the list.
 */
#include "models/dto/sale_details.h"

#include "models/dto/error_text.h"
#include "models/dto/json_fields.h"

#include <QLoggingCategory>

namespace {

// Diagnostics of answers that do not look as expected; the log decides where they go.
Q_LOGGING_CATEGORY(saleDetailsLog, "tallyvane.sales.details")

using Json = nlohmann::json;

// Tries each object and key in order and returns the first value that is present and not null;
// once one matches, later candidates are not looked at.
const Json* firstPresent(std::initializer_list<std::pair<const Json*, const char*>> candidates) {
    for (const auto& [object, key] : candidates) {
        if (const Json* value = JsonFields::find(*object, key))
            return value;
    }
    return nullptr;
}

QList<SaleItemDetail> readLines(const Json* raw) {
    QList<SaleItemDetail> lines;
    if (!raw)
        return lines;
    // A value that is present but not an array, such as a string, leaves the sale without lines
    // instead of failing the whole read.
    if (!raw->is_array()) {
        qCWarning(saleDetailsLog, "WARNING: rawItems is not a List, it is: %s", raw->type_name());
        return lines;
    }
    lines.reserve(static_cast<qsizetype>(raw->size()));
    for (const Json& element : *raw)
        lines.append(SaleItemDetail::fromJson(element));
    return lines;
}

QList<InvoiceInfo> readInvoices(const Json* raw) {
    QList<InvoiceInfo> invoices;
    if (!raw)
        return invoices;
    // A single invoice object is taken as a list of one.
    if (raw->is_object()) {
        invoices.append(InvoiceInfo::fromJson(*raw));
    } else if (raw->is_array()) {
        for (const Json& element : *raw)
            invoices.append(InvoiceInfo::fromJson(element));
    } else {
        qCWarning(saleDetailsLog, "WARNING: rawInvoices is not a List or Map, it is: %s", raw->type_name());
    }
    return invoices;
}

SaleDetails read(const Json& body) {
    JsonFields::requireObject(body, "sale details");
    Json flatSale;
    const Json* saleObject = JsonFields::find(body, "sale");
    // Without a sale object the body itself is the sale. Its "sale_id" is copied to "id" so
    // Sale::fromJson finds it; a missing sale_id is copied as null, which the required id then
    // rejects.
    if (!saleObject || !saleObject->is_object()) {
        flatSale = body;
        if (!JsonFields::find(body, "id"))
            flatSale["id"] = body.value("sale_id", Json());
        // saleObject now points to the local copy, which lives until read returns.
        saleObject = &flatSale;
    }
    SaleDetails details;
    // Keys at the top level win over the sale's own. When the body is the sale, both pairs of
    // candidates look in the same object.
    details.items = readLines(
        firstPresent({{&body, "items"}, {&body, "sale_items"}, {saleObject, "items"}, {saleObject, "sale_items"}}));
    details.invoices = readInvoices(firstPresent({{&body, "invoices"}, {saleObject, "invoices"}}));
    details.sale = Sale::fromJson(*saleObject);
    // Date and client name are taken only from the top level of the body.
    details.date = JsonFields::optionalDate(body, "date");
    details.clientName = JsonFields::optionalString(body, "client_name");
    return details;
}

} // namespace

SaleDetails SaleDetails::fromJson(const nlohmann::json& body) {
    try {
        return read(body);
    } catch (const std::exception& error) {
        // C++20 has no portable stack trace; the error text names the key that failed.
        qCWarning(saleDetailsLog, "Error parsing SaleDetails: %s", qUtf8Printable(ErrorText::describe(error)));
        qCWarning(saleDetailsLog, "Stack trace: not available");
        // The replace handler keeps the dump itself from throwing on invalid UTF-8 while an error
        // is already being handled.
        qCWarning(saleDetailsLog, "JSON data: %s",
                  body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
        // A bare throw raises the original exception object again, so callers still see its own
        // type, such as JsonReadError.
        throw;
    }
}

std::optional<InvoiceInfo> SaleDetails::invoice() const {
    return invoices.isEmpty() ? std::nullopt : std::optional(invoices.first());
}

bool SaleDetails::hasPreliminaryInvoice() const {
    // The status comparison is exact and case-sensitive.
    return !invoices.isEmpty() && invoices.first().status == QStringLiteral("PRELIMINAR");
}

bool SaleDetails::isInvoiced() const {
    return !invoices.isEmpty() && invoices.first().status == QStringLiteral("FINAL");
}
