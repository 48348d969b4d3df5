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

    virtual QString formPleaseEnter() const = 0;
    virtual QString formClearSelection() const = 0;
    virtual QString formNoValue() const = 0;
    virtual QString searchLabel() const = 0;
    virtual QString searchClear() const = 0;
    virtual QString tableColumnsMismatch() const = 0;
    virtual QString tableFilterAll() const = 0;
    virtual QString paginationPrevious() const = 0;
    virtual QString paginationNext() const = 0;
    virtual QString addItemCard() const = 0;

    virtual QString navSelling() const = 0;
    virtual QString navInventory() const = 0;
    virtual QString navClients() const = 0;
    virtual QString navSales() const = 0;
    virtual QString navSettings() const = 0;
    virtual QString navBack() const = 0;
    virtual QString navHome() const = 0;
    virtual QString sellingStartTitle() const = 0;
    virtual QString loadingTitle() const = 0;
    virtual QString loadingDescription() const = 0;
    virtual QString retryButton() const = 0;
    virtual QString settingsLanguageGroup() const = 0;
    virtual QString settingsWorkshopGroup() const = 0;
    virtual QString settingsAccountGroup() const = 0;
    virtual QString signOut() const = 0;
    virtual QString workshopSelectTitle() const = 0;
    virtual QString workshopCreateTitle() const = 0;
    virtual QString workshopsEmptyTitle() const = 0;
    virtual QString workshopsEmptyDescription() const = 0;
    virtual QString workshopCreated() const = 0;
    virtual QString workshopNameLabel() const = 0;
    virtual QString workshopCurrencyLabel() const = 0;
    virtual QString workshopVatLabel() const = 0;
    virtual QString invalidNumber() const = 0;
    virtual QString noEntityFound(const QString& entity) const = 0;
    virtual QString workshopSelected(const QString& name) const = 0;

    // Selling section
    virtual QString sellingSpotClient() const = 0;
    virtual QString sellingSelectEntity(const QString& entity) const = 0;
    virtual QString sellingEntityClient() const = 0;
    virtual QString sellingEntityWorkshop() const = 0;
    virtual QString sellingNoEntitySelected(const QString& entity) const = 0;
    virtual QString sellingStartPrompt() const = 0;
    virtual QString sellingOr() const = 0;
    virtual QString sellingTodaySales() const = 0;
    virtual QString sellingTransactions() const = 0;
    virtual QString sellingLowStock() const = 0;
    virtual QString sellingColumnName() const = 0;
    virtual QString sellingColumnEmail() const = 0;
    virtual QString sellingColumnPhone() const = 0;
    virtual QString sellingColumnUpc() const = 0;
    virtual QString sellingColumnQuantity() const = 0;
    virtual QString sellingColumnSellPrice() const = 0;
    virtual QString sellingHintSeparator() const = 0;
    virtual QString sellingChangeClient() const = 0;
    virtual QString sellingAlreadySelected(const QString& name) const = 0;
    virtual QString sellingCatalog() const = 0;
    virtual QString sellingItems() const = 0;
    virtual QString sellingSelected() const = 0;
    virtual QString sellingSelectedCount(qsizetype count) const = 0;
    virtual QString sellingClear() const = 0;
    virtual QString sellingNoItemsSelected() const = 0;
    virtual QString sellingProduct() const = 0;
    virtual QString sellingQty() const = 0;
    virtual QString sellingPrice() const = 0;
    virtual QString sellingSubtotal() const = 0;
    virtual QString sellingUpcLine(const QString& upc) const = 0;
    virtual QString sellingRemove() const = 0;
    virtual QString sellingDecrease(const QString& name) const = 0;
    virtual QString sellingIncrease(const QString& name) const = 0;
    virtual QString sellingQuantityOf(const QString& name) const = 0;
    virtual QString sellingTotal() const = 0;
    virtual QString sellingProceed() const = 0;
    virtual QString sellingUnknownCode(const QString& code) const = 0;
    virtual QString sellingStockLimit(const QString& name, qint64 stock) const = 0;
    virtual QString sellingLineAdded(const QString& name, const QString& total) const = 0;
    virtual QString sellingLineQuantity(const QString& name, qint64 quantity, const QString& total) const = 0;
    virtual QString sellingLineRemoved(const QString& name, const QString& total) const = 0;
    virtual QString sellingSelectionCleared() const = 0;
    virtual QString sellingPaymentSummary() const = 0;
    virtual QString sellingSaveAsSlip() const = 0;
    virtual QString sellingUserNotFound() const = 0;
    virtual QString sellingPaymentFailed() const = 0;
    virtual QString sellingSaleSummary() const = 0;
    virtual QString sellingClientCaption() const = 0;
    virtual QString sellingNotes() const = 0;
    virtual QString sellingNotesHint() const = 0;
    virtual QString sellingConfirmPayment() const = 0;
    virtual QString sellingPaymentMethod() const = 0;
    virtual QString sellingSaleComplete() const = 0;
    virtual QString sellingSaleCompleted() const = 0;
    virtual QString sellingSavedAsSlip() const = 0;
    virtual QString sellingSaleId() const = 0;
    virtual QString sellingViewInvoice() const = 0;
    virtual QString sellingNewSale() const = 0;
    virtual QString sellingInvoice() const = 0;
    virtual QString sellingWithShortcut(const QString& action, const QString& keys) const = 0;
    virtual QString sellingSearchShortcut() const = 0;
    virtual QString sellingScanHint() const = 0;
};
