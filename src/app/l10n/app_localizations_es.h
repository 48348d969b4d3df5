#pragma once
// The Spanish texts.

#include "l10n/app_localizations.h"

class AppLocalizationsEs : public AppLocalizations {
public:
    QString localeName() const override;

    QString appTitle() const override;
    QString keyringUnavailable() const override;

    QString commonDismiss() const override;
    QString commonConfirm() const override;

    QString validationErrorTitle() const override;
    QString databaseErrorTitle() const override;

    QString signInEmailLabel() const override;
    QString signInEmailRequired() const override;
    QString signInPasswordLabel() const override;
    QString signInPasswordRequired() const override;
    QString signInButton() const override;

    QString localeSelectTitle() const override;
    QString localeLabelEnUs() const override;
    QString localeLabelEsEs() const override;

    QString dateFrom() const override;
    QString dateTo() const override;
    QString dateClear() const override;

    QString currencyUsd() const override;
    QString currencyEur() const override;
    QString currencyGbp() const override;

    QString paymentCash() const override;
    QString paymentCashReceipt() const override;
    QString paymentCard() const override;
    QString paymentBankTransfer() const override;
    QString paymentCheque() const override;
};
