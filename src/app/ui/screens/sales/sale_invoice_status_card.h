#pragma once
// The invoice state of a sale: its icon and text in the state's colour under the caption "Estado de Factura", and
// below, wrapping, the buttons of the actions that fit the state.

#include "ui/screens/sales/invoice_actions.h"

#include <QList>
#include <QWidget>

#include <functional>

class AppButton;
class QLabel;

class SaleInvoiceStatusCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SaleInvoiceStatusCard)

public:
    SaleInvoiceStatusCard(InvoiceState state, const QList<InvoiceActionButton>& actions,
                          std::function<void(InvoiceOperation)> onAction, QWidget* parent = nullptr);

    QString statusText() const;
    const QList<AppButton*>& buttons() const { return m_buttons; }

    // Green for final, orange for preliminary, grey otherwise.
    static QRgb stateColour(InvoiceState state);

private:
    QLabel* m_status;
    QList<AppButton*> m_buttons;
};
