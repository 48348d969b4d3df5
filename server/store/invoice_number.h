#pragma once
// How an invoice number is written: a series, the year and six digits ("F2026-000001" for a full invoice,
// "T2026-000001" for a simplified one, "R2026-000001" and "RT2026-000001" for the rectifying invoices of each);
// invoices numbered before there were kinds keep "2024-0007".

#include <QString>
#include <optional>

struct InvoiceNumber {
    // "F", "T", "R" or "RT"; none for an invoice numbered in its workshop's series before there were kinds.
    std::optional<QString> series;
    qint64 year = 0;
    qint64 number = 0;

    QString text() const;
    // The number of an invoice from its issue's columns, else its legacy ones; none when it was never numbered.
    static std::optional<QString> textOf(const std::optional<QString>& series, std::optional<qint64> issueYear,
                                         std::optional<qint64> issueNumber, std::optional<qint64> legacyYear,
                                         std::optional<qint64> legacyNumber);
};
