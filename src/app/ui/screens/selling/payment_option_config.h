#pragma once
// One way of recording a sale on the payment screen: a payment method (paid at once) or the albarán, a slip the
// backend keeps as a pending sale with no method. The table and the option chosen first live here.

#include <QList>
#include <QString>

#include <optional>

struct PaymentOptionConfig {
    QString label;
    // None for the albarán.
    std::optional<QString> paymentMethod;
    QString status;
    char32_t icon = 0;
    // The payment methods offered as choices; the albarán gets a button of its own.
    bool isPrimary = true;

    friend bool operator==(const PaymentOptionConfig&, const PaymentOptionConfig&) = default;
};

// Cash, card, cash receipt, bank transfer, then the albarán; labels in the current language.
QList<PaymentOptionConfig> getPaymentOptionConfigs();

// The option selected when the payment section opens: the first whose method is the preferred one exactly; else
// the first primary one; else the first. None only for an empty list.
std::optional<PaymentOptionConfig> prominentConfig(const QList<PaymentOptionConfig>& options,
                                                   const std::optional<QString>& preferredPaymentMethod);
