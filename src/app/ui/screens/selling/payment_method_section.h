#pragma once
// The payment card: the total, "Confirmar pago" / "Confirm payment" with the chosen option, the albarán button,
// and the payment methods as a radio list. Its own state is the chosen option, first the preferred method's (or
// cash); nothing can be chosen or pressed while a sale is being created.

#include "ui/screens/selling/payment_option_config.h"

#include <QList>
#include <QRadioButton>
#include <QWidget>

#include <functional>
#include <optional>

class AppButton;

// One payment method: a radio mark, the method's icon and its label, on a tinted background while chosen.
class PaymentOptionRow final : public QRadioButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaymentOptionRow)

public:
    explicit PaymentOptionRow(const PaymentOptionConfig& option, QWidget* parent = nullptr);

    const PaymentOptionConfig& option() const { return m_option; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    PaymentOptionConfig m_option;
};

class PaymentMethodSection final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaymentMethodSection)

public:
    using CreateSale =
        std::function<void(const std::optional<QString>& paymentMethod, const QString& status, const QString& label)>;

    PaymentMethodSection(QList<PaymentOptionConfig> options, const QString& formattedTotal,
                         const std::optional<QString>& preferredPaymentMethod, CreateSale createSale,
                         QWidget* parent = nullptr);

    void setProcessing(bool processing);
    // Chooses the option (as a tap on its row would), unless a sale is being created.
    void select(const PaymentOptionConfig& option);
    const std::optional<PaymentOptionConfig>& selected() const { return m_selected; }
    AppButton* confirmButton() const { return m_confirm; }
    AppButton* slipButton() const { return m_slip; }
    const QList<PaymentOptionRow*>& rows() const { return m_rows; }

private:
    void confirm();
    void saveAsSlip();

    QList<PaymentOptionConfig> m_options;
    std::optional<PaymentOptionConfig> m_selected;
    std::optional<PaymentOptionConfig> m_slipOption;
    CreateSale m_createSale;
    bool m_processing = false;
    AppButton* m_confirm;
    AppButton* m_slip = nullptr;
    AppButton* m_pressed = nullptr;
    QList<PaymentOptionRow*> m_rows;
};
