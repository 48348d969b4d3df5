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
