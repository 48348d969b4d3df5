#include "store/invoice_number.h"

QString InvoiceNumber::text() const {
    if (series) {
        return QStringLiteral("%1%2-%3").arg(*series).arg(year).arg(number, 6, 10, QLatin1Char('0'));
    }
    return QStringLiteral("%1-%2").arg(year).arg(number, 4, 10, QLatin1Char('0'));
}

std::optional<QString> InvoiceNumber::textOf(const std::optional<QString>& series, std::optional<qint64> issueYear,
                                             std::optional<qint64> issueNumber, std::optional<qint64> legacyYear,
                                             std::optional<qint64> legacyNumber) {
    if (series && issueYear && issueNumber) {
        return InvoiceNumber{series, *issueYear, *issueNumber}.text();
    }
    if (legacyYear && legacyNumber) {
        return InvoiceNumber{std::nullopt, *legacyYear, *legacyNumber}.text();
    }
    return std::nullopt;
}
