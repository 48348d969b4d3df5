#pragma once
// What a workshop's day took, as a closing counts it: sales and refunds by payment method, cancelled sales, the
// tickets and invoices issued with their first and last numbers, the VAT by rate, and the cash that went through the
// drawer. Money in minor units. Kept inside a closing as text (toStored), so that the closing says what was counted
// when it was made.

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

struct MethodTotal {
    // None for sales recorded without a method.
    std::optional<QString> paymentMethod;
    qint64 count = 0;
    qint64 total = 0;
};

struct VatRateTotal {
    qint64 basisPoints = 0;
    qint64 base = 0;
    qint64 vat = 0;
    qint64 total = 0;
};

struct IssuedNumbers {
    qint64 count = 0;
    std::optional<QString> first;
    std::optional<QString> last;
};

struct DayFigures {
    QDate day;
    std::vector<MethodTotal> sales;
    std::vector<MethodTotal> refunds;
    MethodTotal cancelled;
    // Simplified invoices (tickets) and full invoices issued that day.
    IssuedNumbers tickets;
    IssuedNumbers invoices;
    // Sales less refunds, by VAT rate, highest rate first.
    std::vector<VatRateTotal> vat;
    qint64 cashSales = 0;
    qint64 cashRefunds = 0;
    qint64 cashIn = 0;
    qint64 cashOut = 0;

    // Adds to the method's entry, which it makes when there is none.
    static void addTo(std::vector<MethodTotal>& totals, const std::optional<QString>& method, qint64 count,
                      qint64 total);
    static void sortByMethod(std::vector<MethodTotal>& totals);
    static qint64 sum(const std::vector<MethodTotal>& totals);
    static qint64 count(const std::vector<MethodTotal>& totals);
    // What the drawer should hold: the float, plus cash sales, less cash refunds, plus what was put in, less what
    // was taken out.
    qint64 expectedCash(qint64 openingFloat) const { return openingFloat + cashSales - cashRefunds + cashIn - cashOut; }

    QString toStored() const;
    static DayFigures fromStored(const QString& text);
};
