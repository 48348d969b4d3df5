#pragma once
// Who issues a workshop's invoices: the legal identity every invoice must print and every billing record carries.
// Workshops made before invoices needed it have none; they can sell and keep stock, but not issue an invoice.

#include <QString>
#include <QStringList>
#include <optional>

struct SellerIdentity {
    std::optional<QString> legalName;
    // A valid NIF, normalized (TaxId).
    std::optional<QString> taxId;
    std::optional<QString> street;
    std::optional<QString> postalCode;
    std::optional<QString> town;
    std::optional<QString> province;
    std::optional<QString> phone;
    std::optional<QString> email;

    // The API names of the fields an invoice needs that are not given, in form order.
    QStringList missingFields() const;
    bool isComplete() const { return missingFields().isEmpty(); }
};
