#pragma once
// The sale's total on a card in the primary colour: "Total" on the left, the amount on the right.

#include "models/dto/sale.h"

#include <QFrame>

class SaleTotalSummaryCard final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SaleTotalSummaryCard)

public:
    explicit SaleTotalSummaryCard(const Sale& sale, QWidget* parent = nullptr);
};
