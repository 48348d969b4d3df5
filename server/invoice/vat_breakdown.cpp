#include "vat_breakdown.h"

namespace {

constexpr qint64 kWhole = 10000; // 100 % in basis points

} // namespace

VatBreakdown VatBreakdown::ofTotal(qint64 total, qint64 vatBasisPoints) {
    // 128-bit intermediates: total × 10000 must not overflow for any amount that fits the column.
    const __int128 numerator = static_cast<__int128>(total) * kWhole * 2;
    const __int128 denominator = static_cast<__int128>(kWhole + vatBasisPoints) * 2;
    const __int128 half = denominator / 2;
    const __int128 rounded = numerator >= 0 ? (numerator + half) / denominator : (numerator - half) / denominator;
    const auto base = static_cast<qint64>(rounded);
    return {base, total - base};
}
