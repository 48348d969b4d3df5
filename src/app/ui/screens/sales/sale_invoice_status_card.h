#pragma once
// What a sale is: its document's icon and word in the document's colour under the caption "Estado de la factura";
// the invoice's number, kind and billing record state when it has them (a cancelled number stays, marked
// cancelled); and below, wrapping, the buttons of the actions that fit the invoice.

#include "models/dto/invoice_info.h"
#include "ui/screens/sales/invoice_actions.h"
#include "ui/screens/sales/sale_document.h"

#include <QList>
#include <QWidget>

#include <functional>

class AppButton;
class InfoRow;
class QLabel;
class QVBoxLayout;

class SaleInvoiceStatusCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SaleInvoiceStatusCard)

public:
    SaleInvoiceStatusCard(SaleDocument document, const std::optional<InvoiceInfo>& invoice,
                          const QList<InvoiceActionButton>& actions, std::function<void(InvoiceOperation)> onAction,
                          QWidget* parent = nullptr);

    QString statusText() const;
    // Number, kind and billing record, those the invoice has.
    const QList<InfoRow*>& invoiceRows() const { return m_invoiceRows; }
    const QList<AppButton*>& buttons() const { return m_buttons; }

private:
    void addInvoiceRows(QVBoxLayout* column, const InvoiceInfo& invoice);

    QLabel* m_status;
    QList<InfoRow*> m_invoiceRows;
    QList<AppButton*> m_buttons;
};
