#pragma once
// Display names of payment method codes as the backend stores them ("CASH", "CASH_RECEIPT", "CHEQUE", ...).

#include <QString>

#include <optional>

// The name in the current language; a code no rule recognises is shown exactly as given.
QString localizeSellingPaymentMethod(const std::optional<QString>& code);
