#pragma once
// The texts of the application in one language: one getter per user-visible text. The concrete sets hold the
// Spanish and English forms; which one applies is decided by AppLocalizationsResolver.

#include <QString>

class AppLocalizations {
public:
    virtual ~AppLocalizations() = default;

    // The locale this set was generated for, in stored form ("es_ES", "en").
    virtual QString localeName() const = 0;

    virtual QString appTitle() const = 0;
    virtual QString keyringUnavailable() const = 0;

    virtual QString commonDismiss() const = 0;
    virtual QString commonConfirm() const = 0;

    virtual QString validationErrorTitle() const = 0;
    virtual QString databaseErrorTitle() const = 0;

    virtual QString signInEmailLabel() const = 0;
    virtual QString signInEmailRequired() const = 0;
    virtual QString signInPasswordLabel() const = 0;
    virtual QString signInPasswordRequired() const = 0;
    virtual QString signInButton() const = 0;

    virtual QString localeSelectTitle() const = 0;
    virtual QString localeLabelEnUs() const = 0;
    virtual QString localeLabelEsEs() const = 0;

    virtual QString dateFrom() const = 0;
    virtual QString dateTo() const = 0;
    virtual QString dateClear() const = 0;

    virtual QString currencyUsd() const = 0;
    virtual QString currencyEur() const = 0;
    virtual QString currencyGbp() const = 0;

    virtual QString paymentCash() const = 0;
    virtual QString paymentCashReceipt() const = 0;
    virtual QString paymentCard() const = 0;
    virtual QString paymentBankTransfer() const = 0;
    virtual QString paymentCheque() const = 0;
};
