#pragma once
// One line of a sale: the item's name, its UPC when it has one, quantity and unit price (with the catalogue's price
// under it when the till charged another), and the subtotal.

#include "models/dto/sale_item_detail.h"

#include <QWidget>

class SaleItemDetailCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SaleItemDetailCard)

public:
    SaleItemDetailCard(const SaleItemDetail& line, const QString& currency, QWidget* parent = nullptr);
};
