#pragma once
// The foot of item selection: what last changed in the cart (also told to screen readers), the running total and
// "Continuar con la venta" / "Proceed to Sale", enabled only with a confirm action.

#include "models/dto/json_number.h"

#include <QWidget>

#include <functional>
#include <optional>

class AppButton;
class SellingLabel;

class SellingConfirmSelection final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SellingConfirmSelection)

public:
    explicit SellingConfirmSelection(QWidget* parent = nullptr);

    // No action: the button is disabled.
    void setTotal(const JsonNumber& total, const std::optional<QString>& currency, std::function<void()> onConfirm);
    // Shows the change and has screen readers say it.
    void announce(const QString& change);

    AppButton* proceedButton() const { return m_proceed; }
    QString totalText() const;
    QString announcement() const;

private:
    SellingLabel* m_change;
    SellingLabel* m_total;
    AppButton* m_proceed;
};
