#pragma once
// Reads what a workshop says about its invoicing: its seller identity, whole and checked (a NIF with its control
// character, a Spanish postal code, no text longer than the tax agency's record allows), and the simplified invoice
// limit, one of the two that RD 1619/2012 art. 4 allows. A fault throws DomainError Invalid naming the field.

#include "http/json_fields.h"
#include "store/seller_identity.h"

class SellerFields final {
public:
    // The identity in the object under `key`; every field but phone and e-mail is required.
    static SellerIdentity identity(const JsonFields& fields, const std::string& key);
    // In minor units: 400 or 3000 (euros) under `key`.
    static qint64 simplifiedInvoiceLimit(const JsonFields& fields, const std::string& key);
};
