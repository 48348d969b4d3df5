#pragma once
// The sale's data on the details screen: date, notes, client, total, payment method and status, one InfoRow each.

#include "models/dto/sale_details.h"

#include <QList>
#include <QWidget>

class InfoRow;

class SaleInfoCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SaleInfoCard)

public:
    explicit SaleInfoCard(const SaleDetails& details, QWidget* parent = nullptr);

    const QList<InfoRow*>& rows() const { return m_rows; }

private:
    QList<InfoRow*> m_rows;
};
