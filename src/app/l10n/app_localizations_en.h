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

    // UI framework
    QString commonCancel() const override;
    QString pdfPreviewName() const override;
    QString pdfPreviewPage(int page, int count) const override;
    QString workshopPillSelected(const QString& name) const override;
    QString workshopPillNone() const override;

    // Inventory section
    QString inventoryTitle() const override;
    QString inventoryCreateTitle() const override;
    QString inventoryCreated() const override;
    QString inventoryNameLabel() const override;
    QString inventoryEmptyTitle() const override;
    QString inventoryEmptyDescription() const override;
    QString inventorySelectorLabel() const override;
    QString inventoryAddAction() const override;
    QString inventoryManageAction() const override;
    QString inventoryReviewAction() const override;
    QString inventoryWorkshopEntity() const override;
    QString itemDetailsSection() const override;
    QString itemNameLabel() const override;
    QString itemUpcLabel() const override;
    QString itemBuyPriceLabel() const override;
    QString itemSellPriceLabel() const override;
    QString itemQuantityLabel() const override;
    QString itemCardDecrease() const override;
    QString itemCardIncrease() const override;
    QString itemCardRemove() const override;
    QString itemCardDescription(const QString& upc, qint64 quantity) const override;
    QString itemCardQuantityName(qint64 quantity) const override;
    QString batchLeaveTitle() const override;
    QString batchLeaveMessage(qint64 entries) const override;
    QString batchLeaveDiscard() const override;
    QString batchLeaveStay() const override;
    QString bookingPartlyStored(qint64 left) const override;
    QString reviewConfirmLabel() const override;
    QString reviewNothingSelected() const override;
    QString differencesTitle() const override;
    QString differencesIntro() const override;
    QString differencesConfirmUpdate() const override;
    QString differencesNoneTitle() const override;
    QString differenceNewItem() const override;
    QString differenceMissing() const override;
    QString differenceQuantity() const override;
    QString differenceUpcPrefix() const override;
    QString differenceDatabase() const override;
    QString differenceReview() const override;
    QString inventoryUpdated() const override;
    // Clients section
    QString clientContactSection() const override;
    QString clientAddressSection() const override;
    QString clientBillingSection() const override;
    QString clientNameLabel() const override;
    QString clientTinLabel() const override;
    QString clientPhoneLabel() const override;
    QString clientEmailLabel() const override;
    QString clientStreetLine1Label() const override;
    QString clientStreetLine2Label() const override;
    QString clientPostalCodeLabel() const override;
    QString clientStateLabel() const override;
    QString clientCityLabel() const override;
    QString clientPaymentMethodLabel() const override;
    QString clientBinLabel() const override;
    QString clientEmailInvalid() const override;
    QString clientsAddAction(const QString& entity) const override;
    QString clientsViewAction(const QString& entity) const override;
    QString clientOpen(const QString& name) const override;
    QString clientRemove(const QString& name) const override;
    QString clientsSending() const override;
    QString clientsDiscardTitle() const override;
    QString clientsDiscardMessage(qsizetype count) const override;
    QString clientsDiscardConfirm() const override;
    QString clientsDiscardCancel() const override;
    // Sales section
    QString salesViewAction() const override;
    QString salesFilterAll() const override;
    QString salesFilterInvoices() const override;
    QString salesFilterDeliveryNotes() const override;
    QString salesFilterGroup() const override;
    QString salesSearchHint() const override;
    QString salesColumnDate() const override;
    QString salesColumnClient() const override;
    QString salesColumnTotal() const override;
    QString salesColumnType() const override;
    QString salesNoClient() const override;
    QString salesBadgeInvoice() const override;
    QString salesBadgeDeliveryNote() const override;
    QString saleDetailsTitle() const override;
    QString saleInvoiceStatusCaption() const override;
    QString saleInvoiceStatusFinal() const override;
    QString saleInvoiceStatusPreliminary() const override;
    QString saleInvoiceStatusNone() const override;
    QString saleInvoiceViewPdf() const override;
    QString saleInvoiceRevert() const override;
    QString saleInvoiceEditNotes() const override;
    QString saleInvoiceAgain() const override;
    QString saleInvoiceGenerate() const override;
    QString saleInvoiceGeneratePreliminary() const override;
    QString saleInvoiceGenerateQuestion() const override;
    QString saleInvoiceGeneratePreliminaryQuestion() const override;
    QString saleInvoiceRevertQuestion() const override;
    QString saleInvoiceAgainQuestion() const override;
    QString saleInvoiceGenerated() const override;
    QString saleInvoicePreliminaryGenerated() const override;
    QString saleInvoiceReverted() const override;
    QString saleInvoiceRegenerated() const override;
    QString saleNotesHint() const override;
    QString saleNotesUpdated() const override;
    QString saleInfoDate() const override;
    QString saleInfoNotes() const override;
    QString saleInfoClient() const override;
    QString saleInfoTotal() const override;
    QString saleInfoPaymentMethod() const override;
    QString saleInfoStatus() const override;
    QString saleNotAvailable() const override;
    QString saleItemsHeading() const override;
    QString saleItemUpc() const override;
    QString saleItemQuantity() const override;
    QString saleItemPrice() const override;
    QString saleItemSubtotal() const override;
    QString saleTotal() const override;
    QString saleStatusPending() const override;
    QString saleStatusConfirmed() const override;
    QString saleStatusPaid() const override;
    QString saleStatusFulfilled() const override;
    QString saleStatusCancelled() const override;
    QString saleStatusRefunded() const override;
    QString invoicePdfTitle() const override;
    QString invoicePdfErrorTitle() const override;
    QString invoicePdfDisplayError() const override;
    QString invoicePdfPrint() const override;
    QString invoicePdfShare() const override;
    QString invoicePdfPreview() const override;
};
