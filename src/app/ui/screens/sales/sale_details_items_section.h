#pragma once
// The lines of a sale under the heading "Artículos" / "Items", in the order received; a card with the no-items text
// when there are none.

#include "models/dto/sale_details.h"

#include <QWidget>

class SaleDetailsItemsSection final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SaleDetailsItemsSection)

public:
    explicit SaleDetailsItemsSection(const SaleDetails& details, QWidget* parent = nullptr);
};
