/*
 * Lists the fields an invoice needs that are absent or hold only whitespace, in a fixed order,
 * each by its API name; phone and email are not checked.
 */
#include "store/seller_identity.h"

QStringList SellerIdentity::missingFields() const {
    const std::pair<const char*, const std::optional<QString>*> required[] = {
        {"legal_name", &legalName},   {"tax_id", &taxId}, {"street", &street},
        {"postal_code", &postalCode}, {"town", &town},    {"province", &province}};
    QStringList missing;
    for (const auto& [name, value] : required) {
        if (!*value || (*value)->trimmed().isEmpty()) {
            missing << QString::fromLatin1(name);
        }
    }
    return missing;
}
