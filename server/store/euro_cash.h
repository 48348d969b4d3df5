#pragma once
// The euro's notes and coins, in cents, and a drawer counted by them: how many of each a cashier found.

#include <QtGlobal>
#include <vector>

struct CashCount {
    qint64 denomination = 0;
    qint64 count = 0;
};

class EuroCash final {
public:
    // 500 € down to 1 cent.
    static const std::vector<qint64>& denominations();
    static bool isDenomination(qint64 cents);
    static qint64 total(const std::vector<CashCount>& counts);
};
