#include "l10n/app_localizations_en.h"

QString AppLocalizationsEn::localeName() const {
    return QStringLiteral("en");
}

QString AppLocalizationsEn::appTitle() const {
    return QStringLiteral("Tallyvane");
}
QString AppLocalizationsEn::keyringUnavailable() const {
    return QStringLiteral("No secure keyring available: your session is kept only while the application is open.");
}

QString AppLocalizationsEn::commonDismiss() const {
    return QStringLiteral("Dismiss");
}
QString AppLocalizationsEn::commonConfirm() const {
    return QStringLiteral("Confirm");
}

QString AppLocalizationsEn::validationErrorTitle() const {
    return QStringLiteral("Validation Error");
}
QString AppLocalizationsEn::databaseErrorTitle() const {
    return QStringLiteral("Database Error");
}

QString AppLocalizationsEn::signInEmailLabel() const {
    return QStringLiteral("Email");
}
QString AppLocalizationsEn::signInEmailRequired() const {
    return QStringLiteral("Please enter your email");
}
QString AppLocalizationsEn::signInPasswordLabel() const {
    return QStringLiteral("Password");
}
QString AppLocalizationsEn::signInPasswordRequired() const {
    return QStringLiteral("Please enter your password");
}
QString AppLocalizationsEn::signInButton() const {
    return QStringLiteral("Sign in");
}

QString AppLocalizationsEn::localeSelectTitle() const {
    return QStringLiteral("Select language");
}
QString AppLocalizationsEn::localeLabelEnUs() const {
    return QStringLiteral("English (US)");
}
QString AppLocalizationsEn::localeLabelEsEs() const {
    return QStringLiteral("Spanish (Spain)");
}

QString AppLocalizationsEn::dateFrom() const {
    return QStringLiteral("From");
}
QString AppLocalizationsEn::dateTo() const {
    return QStringLiteral("To");
}
QString AppLocalizationsEn::dateClear() const {
    return QStringLiteral("Clear date");
}

QString AppLocalizationsEn::currencyUsd() const {
    return QStringLiteral("US Dollar");
}
QString AppLocalizationsEn::currencyEur() const {
    return QStringLiteral("Euro");
}
QString AppLocalizationsEn::currencyGbp() const {
    return QStringLiteral("British Pound");
}

QString AppLocalizationsEn::paymentCash() const {
    return QStringLiteral("Cash");
}
QString AppLocalizationsEn::paymentCashReceipt() const {
    return QStringLiteral("Cash receipt");
}
QString AppLocalizationsEn::paymentCard() const {
    return QStringLiteral("Card");
}
QString AppLocalizationsEn::paymentBankTransfer() const {
    return QStringLiteral("Bank transfer");
}
QString AppLocalizationsEn::paymentCheque() const {
    return QStringLiteral("Cheque");
}
