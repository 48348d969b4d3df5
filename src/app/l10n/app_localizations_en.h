#pragma once
// The English texts.

#include "l10n/app_localizations.h"

class AppLocalizationsEn : public AppLocalizations {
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

    QString formPleaseEnter() const override;
    QString formClearSelection() const override;
    QString formNoValue() const override;
    QString searchLabel() const override;
    QString searchClear() const override;
    QString tableColumnsMismatch() const override;
    QString tableFilterAll() const override;
    QString paginationPrevious() const override;
    QString paginationNext() const override;
    QString addItemCard() const override;

    QString navSelling() const override;
    QString navInventory() const override;
    QString navClients() const override;
    QString navSales() const override;
    QString navSettings() const override;
    QString navBack() const override;
    QString navHome() const override;
    QString sellingStartTitle() const override;
    QString loadingTitle() const override;
    QString loadingDescription() const override;
    QString retryButton() const override;
    QString settingsLanguageGroup() const override;
    QString settingsWorkshopGroup() const override;
    QString settingsAccountGroup() const override;
    QString signOut() const override;
    QString workshopSelectTitle() const override;
    QString workshopCreateTitle() const override;
    QString workshopsEmptyTitle() const override;
    QString workshopsEmptyDescription() const override;
    QString workshopCreated() const override;
    QString workshopNameLabel() const override;
    QString workshopCurrencyLabel() const override;
    QString workshopVatLabel() const override;
    QString invalidNumber() const override;
    QString noEntityFound(const QString& entity) const override;
    QString workshopSelected(const QString& name) const override;

    // Selling section
    QString sellingSpotClient() const override;
    QString sellingSelectEntity(const QString& entity) const override;
    QString sellingEntityClient() const override;
    QString sellingEntityWorkshop() const override;
    QString sellingNoEntitySelected(const QString& entity) const override;
    QString sellingStartPrompt() const override;
    QString sellingOr() const override;
    QString sellingTodaySales() const override;
    QString sellingTransactions() const override;
    QString sellingLowStock() const override;
    QString sellingColumnName() const override;
    QString sellingColumnEmail() const override;
    QString sellingColumnPhone() const override;
    QString sellingColumnUpc() const override;
    QString sellingColumnQuantity() const override;
    QString sellingColumnSellPrice() const override;
    QString sellingHintSeparator() const override;
    QString sellingChangeClient() const override;
    QString sellingAlreadySelected(const QString& name) const override;
    QString sellingCatalog() const override;
    QString sellingItems() const override;
    QString sellingSelected() const override;
    QString sellingSelectedCount(qsizetype count) const override;
    QString sellingClear() const override;
    QString sellingNoItemsSelected() const override;
    QString sellingProduct() const override;
    QString sellingQty() const override;
    QString sellingPrice() const override;
    QString sellingSubtotal() const override;
    QString sellingUpcLine(const QString& upc) const override;
    QString sellingRemove() const override;
    QString sellingDecrease(const QString& name) const override;
    QString sellingIncrease(const QString& name) const override;
    QString sellingQuantityOf(const QString& name) const override;
    QString sellingTotal() const override;
    QString sellingProceed() const override;
    QString sellingUnknownCode(const QString& code) const override;
    QString sellingStockLimit(const QString& name, qint64 stock) const override;
    QString sellingLineAdded(const QString& name, const QString& total) const override;
    QString sellingLineQuantity(const QString& name, qint64 quantity, const QString& total) const override;
    QString sellingLineRemoved(const QString& name, const QString& total) const override;
    QString sellingSelectionCleared() const override;
    QString sellingPaymentSummary() const override;
    QString sellingSaveAsSlip() const override;
    QString sellingUserNotFound() const override;
    QString sellingPaymentFailed() const override;
    QString sellingSaleSummary() const override;
    QString sellingClientCaption() const override;
    QString sellingNotes() const override;
    QString sellingNotesHint() const override;
    QString sellingConfirmPayment() const override;
    QString sellingPaymentMethod() const override;
    QString sellingSaleComplete() const override;
    QString sellingSaleCompleted() const override;
    QString sellingSavedAsSlip() const override;
    QString sellingSaleId() const override;
    QString sellingViewInvoice() const override;
    QString sellingNewSale() const override;
    QString sellingInvoice() const override;
    QString sellingWithShortcut(const QString& action, const QString& keys) const override;
    QString sellingSearchShortcut() const override;
    QString sellingScanHint() const override;
};
