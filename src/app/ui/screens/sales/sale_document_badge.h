#pragma once
// A sale's document as the sales list shows it: a compact chip with the document's icon and word in its colours,
// and under it the invoice number, struck through when it was cancelled. Read as one text by a screen reader:
// "Factura simplificada T2026-000003".

#include "ui/screens/sales/sale_document.h"

#include <QWidget>

#include <optional>

class QLabel;

class SaleDocumentBadge final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SaleDocumentBadge)

public:
    SaleDocumentBadge(SaleDocument document, const std::optional<QString>& number, QWidget* parent = nullptr);

    QString label() const;
    // Empty without a number.
    QString number() const;

private:
    QLabel* m_label;
    QLabel* m_number = nullptr;
};
