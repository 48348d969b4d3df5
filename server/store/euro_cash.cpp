#include "store/euro_cash.h"

#include <algorithm>

const std::vector<qint64>& EuroCash::denominations() {
    static const std::vector<qint64> cents = {50000, 20000, 10000, 5000, 2000, 1000, 500, 200,
                                              100,   50,    20,    10,   5,    2,    1};
    return cents;
}

bool EuroCash::isDenomination(qint64 cents) {
    const auto& all = denominations();
    return std::find(all.begin(), all.end(), cents) != all.end();
}

qint64 EuroCash::total(const std::vector<CashCount>& counts) {
    qint64 total = 0;
    for (const auto& count : counts) {
        total += count.denomination * count.count;
    }
    return total;
}
