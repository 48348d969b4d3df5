#pragma once
// What an invoice action asks and sends: the confirmation's title and question, whether an invoice is created
// first, the status sent (after the creation, and only when it succeeded) and the text of a success.

#include <QString>

#include <optional>

struct InvoiceChangePlan {
    QString title;
    QString question;
    bool createInvoice = false;
    std::optional<QString> status;
    QString successText;

    friend bool operator==(const InvoiceChangePlan&, const InvoiceChangePlan&) = default;
};

// A final invoice: created and then made final when the sale has none, else its invoice made final.
InvoiceChangePlan planGenerateInvoice(bool hasInvoice);
// A newly created invoice is preliminary already, so nothing is sent after the creation.
InvoiceChangePlan planGeneratePreliminaryInvoice(bool hasInvoice);
// From final back to preliminary (stock comes back), or otherwise to final (stock goes out).
InvoiceChangePlan planToggleInvoiceStatus(bool isInvoiced);
