#pragma once
// The texts of a sale as the sales list and the sale details show them: the client, money in the sale's own
// currency, the day and the localized status and payment method codes.

#include "models/dto/json_number.h"
#include "models/dto/sale_list_item.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// The client's name, or "Cliente al contado" / "No Client".
QString saleClientText(const std::optional<QString>& clientName);
// The currency's symbol and two decimals; the amount with exactly two decimals for a currency the formatter does not
// know.
QString formatSaleMoney(const JsonNumber& amount, const QString& currency);
// Day/month/year without leading zeros, from the date-time as held (no zone conversion).
QString saleDateText(const QDateTime& date);
// What the sales list's text search looks at, in order: client, plain total (12.5, 30), currency code, date.
QStringList saleSearchTexts(const SaleListItem& row);

// Exact, case-sensitive codes; any other code is shown as it is.
QString localizeSaleStatus(const QString& code);
// "N/D" / "N/A" for none or empty; otherwise exact codes, any other shown as it is.
QString localizePaymentMethod(const std::optional<QString>& code);
