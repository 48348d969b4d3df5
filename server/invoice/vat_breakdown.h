#pragma once
// The VAT contained in a price that includes it: the tax base is the total divided by one plus the rate, rounded to
// the nearest minor unit (halves away from zero), and the VAT is what remains, so base and VAT always add up to the
// total.

#include <QtGlobal>

struct VatBreakdown {
    qint64 base = 0;
    qint64 vat = 0;

    static VatBreakdown ofTotal(qint64 total, qint64 vatBasisPoints);
};
