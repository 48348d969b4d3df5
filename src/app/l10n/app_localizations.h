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
    virtual QString signOutOthers() const = 0;
    virtual QString signOutOthersTitle() const = 0;
    virtual QString signOutOthersMessage() const = 0;
    virtual QString signOutOthersConfirm() const = 0;
    virtual QString signOutOthersDone(qint64 sessions) const = 0;
    virtual QString signOutOthersFailed() const = 0;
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

    // UI framework
    virtual QString commonCancel() const = 0;
    virtual QString pdfPreviewName() const = 0;
    virtual QString pdfPreviewPage(int page, int count) const = 0;
    virtual QString workshopPillSelected(const QString& name) const = 0;
    virtual QString workshopPillNone() const = 0;

    // Operations kept on this till until the server has them
    virtual QString journalWaitingCount(qint64 count) const = 0;
    virtual QString journalListTitle() const = 0;
    virtual QString journalListIntro() const = 0;
    virtual QString journalListEmpty() const = 0;
    virtual QString journalMadeAt(const QString& when) const = 0;
    virtual QString journalQueued() const = 0;
    virtual QString journalWaitingConnection(const QString& reason) const = 0;
    virtual QString journalWaitingSignIn() const = 0;
    virtual QString journalNextAttempt(const QString& time) const = 0;
    virtual QString journalRefused(const QString& reason) const = 0;
    virtual QString journalRefusedWith(const QString& summary) const = 0;
    virtual QString journalRetryNow() const = 0;
    virtual QString journalDiscard() const = 0;
    virtual QString journalDiscardTitle() const = 0;
    virtual QString journalDiscardMessage(const QString& summary) const = 0;
    virtual QString journalKept() const = 0;
    virtual QString journalNotWritten() const = 0;
    virtual QString journalSummaryNewItems(qint64 items) const = 0;
    virtual QString journalSummaryStockIn(qint64 items) const = 0;
    virtual QString journalSummaryCount(qint64 items) const = 0;
    virtual QString journalSummaryClients(qint64 clients) const = 0;
    virtual QString journalCloseTitle() const = 0;
    virtual QString journalCloseMessage(qint64 count) const = 0;
    virtual QString journalCloseConfirm() const = 0;
    virtual QString journalSignOutTitle() const = 0;
    virtual QString journalSignOutMessage(qint64 count) const = 0;

    // Inventory section
    virtual QString inventoryTitle() const = 0;
    virtual QString inventoryCreateTitle() const = 0;
    virtual QString inventoryCreated() const = 0;
    virtual QString inventoryNameLabel() const = 0;
    virtual QString inventoryEmptyTitle() const = 0;
    virtual QString inventoryEmptyDescription() const = 0;
    virtual QString inventorySelectorLabel() const = 0;
    virtual QString inventoryAddAction() const = 0;
    virtual QString inventoryManageAction() const = 0;
    virtual QString inventoryReviewAction() const = 0;
    virtual QString inventoryWorkshopEntity() const = 0;
    virtual QString itemDetailsSection() const = 0;
    virtual QString itemNameLabel() const = 0;
    virtual QString itemUpcLabel() const = 0;
    virtual QString itemBuyPriceLabel() const = 0;
    virtual QString itemSellPriceLabel() const = 0;
    virtual QString itemQuantityLabel() const = 0;
    virtual QString itemCardDecrease() const = 0;
    virtual QString itemCardIncrease() const = 0;
    virtual QString itemCardRemove() const = 0;
    virtual QString itemCardDescription(const QString& upc, qint64 quantity) const = 0;
    virtual QString itemCardQuantityName(qint64 quantity) const = 0;
    virtual QString batchLeaveTitle() const = 0;
    virtual QString batchLeaveMessage(qint64 entries) const = 0;
    virtual QString batchLeaveDiscard() const = 0;
    virtual QString batchLeaveStay() const = 0;
    virtual QString clientsLeaveTitle() const = 0;
    virtual QString clientsLeaveMessage(qint64 clients) const = 0;
    virtual QString bookingPartlyStored(qint64 left) const = 0;
    virtual QString reviewConfirmLabel() const = 0;
    virtual QString reviewNothingSelected() const = 0;
    virtual QString differencesTitle() const = 0;
    virtual QString differencesIntro() const = 0;
    virtual QString differencesIncomplete() const = 0;
    virtual QString differencesConfirmUpdate() const = 0;
    virtual QString differencesNoneTitle() const = 0;
    virtual QString differenceNewItem() const = 0;
    virtual QString differenceMissing() const = 0;
    virtual QString differenceQuantity() const = 0;
    virtual QString differenceUpcPrefix() const = 0;
    virtual QString differenceDatabase() const = 0;
    virtual QString differenceReview() const = 0;
    virtual QString inventoryUpdated() const = 0;
    // Clients section
    virtual QString clientContactSection() const = 0;
    virtual QString clientAddressSection() const = 0;
    virtual QString clientBillingSection() const = 0;
    virtual QString clientNameLabel() const = 0;
    virtual QString clientTinLabel() const = 0;
    virtual QString clientPhoneLabel() const = 0;
    virtual QString clientEmailLabel() const = 0;
    virtual QString clientStreetLine1Label() const = 0;
    virtual QString clientStreetLine2Label() const = 0;
    virtual QString clientPostalCodeLabel() const = 0;
    virtual QString clientStateLabel() const = 0;
    virtual QString clientCityLabel() const = 0;
    virtual QString clientPaymentMethodLabel() const = 0;
    virtual QString clientBinLabel() const = 0;
    virtual QString clientEmailInvalid() const = 0;
    virtual QString clientsAddAction(const QString& entity) const = 0;
    virtual QString clientsViewAction(const QString& entity) const = 0;
    virtual QString clientOpen(const QString& name) const = 0;
    virtual QString clientRemove(const QString& name) const = 0;
    virtual QString clientsSending() const = 0;
    // Sales section
    virtual QString salesViewAction() const = 0;
    virtual QString salesFilterInvoices() const = 0;
    virtual QString salesFilterDeliveryNotes() const = 0;
    virtual QString salesSearchHint() const = 0;
    virtual QString salesColumnDate() const = 0;
    virtual QString salesColumnClient() const = 0;
    virtual QString salesColumnTotal() const = 0;
    virtual QString salesColumnType() const = 0;
    virtual QString salesNoClient() const = 0;
    virtual QString salesBadgeInvoice() const = 0;
    virtual QString salesBadgeDeliveryNote() const = 0;
    virtual QString saleDetailsTitle() const = 0;
    virtual QString saleInvoiceStatusCaption() const = 0;
    virtual QString saleInvoiceViewPdf() const = 0;
    virtual QString saleInvoiceRevert() const = 0;
    virtual QString saleInvoiceEditNotes() const = 0;
    virtual QString saleInvoiceAgain() const = 0;
    virtual QString saleInvoiceGenerate() const = 0;
    virtual QString saleInvoiceGeneratePreliminary() const = 0;
    virtual QString saleInvoiceGenerateQuestion() const = 0;
    virtual QString saleInvoiceGeneratePreliminaryQuestion() const = 0;
    virtual QString saleInvoiceRevertQuestion() const = 0;
    virtual QString saleInvoiceAgainQuestion() const = 0;
    virtual QString saleInvoiceGenerated() const = 0;
    virtual QString saleInvoicePreliminaryGenerated() const = 0;
    virtual QString saleInvoiceReverted() const = 0;
    virtual QString saleInvoiceRegenerated() const = 0;
    virtual QString saleNotesHint() const = 0;
    virtual QString saleNotesUpdated() const = 0;
    virtual QString saleInfoDate() const = 0;
    virtual QString saleInfoNotes() const = 0;
    virtual QString saleInfoClient() const = 0;
    virtual QString saleInfoTotal() const = 0;
    virtual QString saleInfoPaymentMethod() const = 0;
    virtual QString saleInfoStatus() const = 0;
    virtual QString saleNotAvailable() const = 0;
    virtual QString saleItemsHeading() const = 0;
    virtual QString saleItemUpc() const = 0;
    virtual QString saleItemQuantity() const = 0;
    virtual QString saleItemPrice() const = 0;
    virtual QString saleItemSubtotal() const = 0;
    virtual QString saleTotal() const = 0;
    virtual QString saleStatusPending() const = 0;
    virtual QString saleStatusConfirmed() const = 0;
    virtual QString saleStatusPaid() const = 0;
    virtual QString saleStatusFulfilled() const = 0;
    virtual QString saleStatusCancelled() const = 0;
    virtual QString saleStatusRefunded() const = 0;
    virtual QString invoicePdfTitle() const = 0;
    virtual QString invoicePdfErrorTitle() const = 0;
    virtual QString invoicePdfDisplayError() const = 0;
    virtual QString invoicePdfPrint() const = 0;
    virtual QString invoicePdfShare() const = 0;
    virtual QString invoicePdfPreview() const = 0;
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
    // A read whose lookup failed for the connection or the server; it is kept and looked up again.
    virtual QString codeLookupFailed(const QString& code) const = 0;
    // A code of a GTIN's digits and length whose check digit does not match: misread or mistyped, never looked up.
    virtual QString codeCheckDigitWrong(const QString& code) const = 0;
    // The inventory's notice of items whose stored codes the shop has to sort out.
    virtual QString codeIssuesTitle() const = 0;
    // `item` (`code`) is the same product as `kept` (`keptCode`), which the code finds.
    virtual QString codeIssueSameCode(const QString& item, const QString& code, const QString& kept,
                                      const QString& keptCode) const = 0;
    virtual QString codeIssueCheckDigit(const QString& item, const QString& code) const = 0;
    virtual QString sellingStockLimit(const QString& name, qint64 stock) const = 0;
    virtual QString sellingOutOfStock(const QString& name) const = 0;
    // The two batch screens of an inventory look alike; their titles and empty hints say which is which.
    virtual QString inventoryAddTitle(const QString& inventory) const = 0;
    virtual QString inventoryCountTitle(const QString& inventory) const = 0;
    virtual QString inventoryAddHint() const = 0;
    virtual QString inventoryCountHint() const = 0;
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
    virtual QString journalSaleSummary(const QString& client, const QString& total) const = 0;
    virtual QString sellingNotKept() const = 0;
    virtual QString sellingKeptOnTill() const = 0;
    virtual QString sellingKeptOnTillDetail(qsizetype waiting) const = 0;
    virtual QString sellingStillSending() const = 0;
    virtual QString inventoryStockToReview(qint64 quantity) const = 0;
    virtual QString saleInfoReview() const = 0;
    virtual QString saleRecordedOffline() const = 0;
    virtual QString sellingCatalogueKept() const = 0;
    // A client entered on this till whose batch the backend does not have yet; a sale for them waits for it.
    virtual QString sellingClientNotSent() const = 0;

    // Sale documents: what a sale is (albarán, factura, factura simplificada, anulada), its invoice and prices.
    virtual QString salesBadgeSimplifiedInvoice() const = 0;
    virtual QString salesBadgeCancelled() const = 0;
    virtual QString salesFilterCancelled() const = 0;
    virtual QString saleInvoiceNumberCaption() const = 0;
    virtual QString saleInvoiceKindCaption() const = 0;
    virtual QString saleInvoiceRecordCaption() const = 0;
    virtual QString saleRecordIssued() const = 0;
    virtual QString saleRecordCancelled() const = 0;
    // "Precio de catálogo: €12.50": the catalogue price beside a price the till changed.
    virtual QString saleItemCatalogPrice(const QString& price) const = 0;

    // The workshop's tax details and what invoicing needs of them.
    virtual QString sellerTitle() const = 0;
    virtual QString sellerIdentitySection() const = 0;
    virtual QString sellerOptionalSection() const = 0;
    virtual QString sellerAddressSection() const = 0;
    virtual QString sellerContactSection() const = 0;
    virtual QString sellerInvoicingSection() const = 0;
    virtual QString sellerLegalName() const = 0;
    virtual QString sellerTaxId() const = 0;
    virtual QString sellerStreet() const = 0;
    virtual QString sellerPostalCode() const = 0;
    virtual QString sellerTown() const = 0;
    virtual QString sellerProvince() const = 0;
    virtual QString sellerPhone() const = 0;
    virtual QString sellerEmail() const = 0;
    virtual QString sellerLimitLabel() const = 0;
    virtual QString sellerLimitGeneral() const = 0;
    virtual QString sellerLimitRetail() const = 0;
    virtual QString sellerSave() const = 0;
    virtual QString sellerSaved() const = 0;
    virtual QString sellerFieldRequired(const QString& label) const = 0;
    virtual QString sellerTooLong(qsizetype maximum) const = 0;
    virtual QString sellerTaxIdNotNif() const = 0;
    virtual QString sellerTaxIdWrongLetter() const = 0;
    virtual QString sellerTaxIdWrongControl() const = 0;
    virtual QString sellerPostalCodeInvalid() const = 0;
    virtual QString sellerMissingNotice(const QString& missing) const = 0;
    virtual QString sellerComplete() const = 0;
    virtual QString sellingOverSimplifiedLimit(const QString& limit) const = 0;
    virtual QString sellingChooseClient() const = 0;
    virtual QString sellingSaleRefused() const = 0;
    virtual QString sellerUnreachable() const = 0;

    virtual QString receiptTaxId() const = 0;
    virtual QString receiptPhone() const = 0;
    virtual QString receiptInvoice() const = 0;
    virtual QString receiptSimplifiedInvoice() const = 0;
    virtual QString receiptNumber() const = 0;
    virtual QString receiptDate() const = 0;
    virtual QString receiptClient() const = 0;
    virtual QString receiptTaxBase(const QString& rate) const = 0;
    virtual QString receiptVat(const QString& rate) const = 0;
    virtual QString receiptTotal() const = 0;
    virtual QString receiptPricesIncludeVat() const = 0;
    virtual QString receiptPaymentMethod() const = 0;
    virtual QString receiptTendered() const = 0;
    virtual QString receiptChange() const = 0;
    virtual QString receiptQrTitle() const = 0;
    virtual QString receiptQrLegend() const = 0;
    virtual QString printerTestTitle() const = 0;
    virtual QString printerTestPaper(int millimetres, int columns, const QString& table) const = 0;
    virtual QString printerTestCharacters() const = 0;
    virtual QString printerNotSetUp() const = 0;
    virtual QString printerAddressInvalid(const QString& address) const = 0;
    virtual QString printerDeviceMissing(const QString& printer) const = 0;
    virtual QString printerDeviceDenied(const QString& printer) const = 0;
    virtual QString printerNotADevice(const QString& printer) const = 0;
    virtual QString printerTimedOut(const QString& printer, int seconds) const = 0;
    virtual QString printerRefused(const QString& printer) const = 0;
    virtual QString printerHostNotFound(const QString& printer) const = 0;
    virtual QString printerConnectionLost(const QString& printer) const = 0;
    virtual QString printerSendFailed(const QString& printer, const QString& detail) const = 0;
    virtual QString printerQueueFailed(const QString& queue, const QString& detail) const = 0;
};
