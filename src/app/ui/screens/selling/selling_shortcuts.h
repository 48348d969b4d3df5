#pragma once
// The keys a cashier learns for the selling flow. Each works while its button is on screen and enabled, and the
// button's tooltip names it.
//
//     F2      walk-in sale (start screen), new sale (completion screen)
//     F3      choose a client (start screen)
//     Ctrl+F  search the catalog (item selection)
//     F4      proceed to payment (item selection)
//     Ctrl+1..Ctrl+4  cash, card, cash receipt, bank transfer (payment)
//     F8      confirm the payment; F9 save as slip (payment)
//     F6      view the invoice (completion screen)

#include <QKeySequence>

class QAbstractButton;
class QWidget;

class SellingShortcuts final {
public:
    SellingShortcuts() = delete;

    static QKeySequence spotClient() { return QKeySequence(Qt::Key_F2); }
    static QKeySequence selectClient() { return QKeySequence(Qt::Key_F3); }
    static QKeySequence searchCatalog() { return QKeySequence(Qt::CTRL | Qt::Key_F); }
    static QKeySequence proceed() { return QKeySequence(Qt::Key_F4); }
    static QKeySequence paymentOption(int index) { return QKeySequence(Qt::CTRL | (Qt::Key_1 + index)); }
    static QKeySequence confirmPayment() { return QKeySequence(Qt::Key_F8); }
    static QKeySequence saveAsSlip() { return QKeySequence(Qt::Key_F9); }
    static QKeySequence viewInvoice() { return QKeySequence(Qt::Key_F6); }
    static QKeySequence newSale() { return QKeySequence(Qt::Key_F2); }

    // The keys click the button while it is visible and enabled; its tooltip reads "label (keys)".
    static void bind(QAbstractButton* button, const QKeySequence& keys, const QString& label);
    // The keys give `target` the focus (selecting its text, for a line edit) while it is visible.
    static void bindFocus(QWidget* target, const QKeySequence& keys, const QString& label);
};
