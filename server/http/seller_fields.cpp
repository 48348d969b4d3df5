#include "http/seller_fields.h"

#include "store/domain_error.h"
#include "store/spain_catalog.h"
#include "store/tax_id.h"
#include "store/workshop_store.h"

#include <QRegularExpression>

namespace {

// The record's own bounds where it has the field (NombreRazon: 120 characters); the address, which the record does
// not carry, within the same 120 for the street and 50 for town and province, longer than any Spanish name.
constexpr qsizetype kMaxLegalName = 120;
constexpr qsizetype kMaxStreet = 120;
constexpr qsizetype kMaxPlace = 50;
constexpr qsizetype kMaxPhone = 20;
constexpr qsizetype kMaxEmail = 120;

[[noreturn]] void refuse(const JsonFields& fields, const std::string& key, const std::string& what) {
    throw DomainError::invalid("Field '" + fields.pathOf(key) + "' " + what);
}

// Printed on every invoice: one line of visible characters.
QString bounded(const JsonFields& fields, const std::string& key, qsizetype maximum) {
    return fields.oneLine(key, maximum);
}

std::optional<QString> optionalBounded(const JsonFields& fields, const std::string& key, qsizetype maximum) {
    const auto text = fields.optionalText(key);
    if (!text || text->trimmed().isEmpty()) {
        return std::nullopt;
    }
    return bounded(fields, key, maximum);
}

QString taxId(const JsonFields& fields) {
    const auto taxId = TaxId::normalized(fields.code("tax_id"));
    if (const auto fault = TaxId::fault(taxId)) {
        refuse(fields, "tax_id", "is not a valid NIF: " + taxId.toStdString() + " " + *fault);
    }
    return taxId;
}

QString postalCode(const JsonFields& fields) {
    const auto code = fields.code("postal_code");
    if (!SpainCatalog::lookup(code)) {
        refuse(fields, "postal_code", "must be a Spanish postal code: five digits starting 01 to 52");
    }
    return code;
}

std::optional<QString> email(const JsonFields& fields) {
    const auto email = optionalBounded(fields, "email", kMaxEmail);
    static const QRegularExpression shape(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    if (email && !shape.match(*email).hasMatch()) {
        refuse(fields, "email", "must be an e-mail address");
    }
    return email;
}

} // namespace

SellerIdentity SellerFields::identity(const JsonFields& fields, const std::string& key) {
    const auto seller = fields.object(key);
    SellerIdentity identity;
    identity.legalName = bounded(seller, "legal_name", kMaxLegalName);
    identity.taxId = taxId(seller);
    identity.street = bounded(seller, "street", kMaxStreet);
    identity.postalCode = postalCode(seller);
    identity.town = bounded(seller, "town", kMaxPlace);
    identity.province = bounded(seller, "province", kMaxPlace);
    identity.phone = optionalBounded(seller, "phone", kMaxPhone);
    identity.email = email(seller);
    return identity;
}

qint64 SellerFields::simplifiedInvoiceLimit(const JsonFields& fields, const std::string& key) {
    const auto limit = fields.money(key);
    if (limit != WorkshopStore::kSimplifiedInvoiceLimit && limit != WorkshopStore::kRetailSimplifiedInvoiceLimit) {
        refuse(fields, key,
               "must be 400 or 3000 (RD 1619/2012 art. 4: 3000 only for retail and the activities it lists)");
    }
    return limit;
}
