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

QString AppLocalizationsEn::formPleaseEnter() const {
    return QStringLiteral("Please enter a ");
}
QString AppLocalizationsEn::formClearSelection() const {
    return QStringLiteral("Clear");
}
QString AppLocalizationsEn::formNoValue() const {
    return QStringLiteral("-");
}
QString AppLocalizationsEn::searchLabel() const {
    return QStringLiteral("Search...");
}
QString AppLocalizationsEn::searchClear() const {
    return QStringLiteral("Clear search");
}
QString AppLocalizationsEn::tableColumnsMismatch() const {
    return QStringLiteral("Column labels and value extractors must have the same length");
}
QString AppLocalizationsEn::tableFilterAll() const {
    return QStringLiteral("All");
}
QString AppLocalizationsEn::paginationPrevious() const {
    return QStringLiteral("Previous page");
}
QString AppLocalizationsEn::paginationNext() const {
    return QStringLiteral("Next page");
}
QString AppLocalizationsEn::addItemCard() const {
    return QStringLiteral("Add");
}

QString AppLocalizationsEn::navSelling() const {
    return QStringLiteral("Sell");
}
QString AppLocalizationsEn::navInventory() const {
    return QStringLiteral("Inventory");
}
QString AppLocalizationsEn::navClients() const {
    return QStringLiteral("Clients");
}
QString AppLocalizationsEn::navSales() const {
    return QStringLiteral("Sales");
}
QString AppLocalizationsEn::navSettings() const {
    return QStringLiteral("Settings");
}
QString AppLocalizationsEn::navBack() const {
    return QStringLiteral("Back");
}
QString AppLocalizationsEn::navHome() const {
    return QStringLiteral("Home");
}
QString AppLocalizationsEn::sellingStartTitle() const {
    return QStringLiteral("Start a Sale");
}
QString AppLocalizationsEn::loadingTitle() const {
    return QStringLiteral("Loading…");
}
QString AppLocalizationsEn::loadingDescription() const {
    return QStringLiteral("Please wait.");
}
QString AppLocalizationsEn::retryButton() const {
    return QStringLiteral("Retry");
}
QString AppLocalizationsEn::settingsLanguageGroup() const {
    return QStringLiteral("Language");
}
QString AppLocalizationsEn::settingsWorkshopGroup() const {
    return QStringLiteral("Workshop settings");
}
QString AppLocalizationsEn::settingsAccountGroup() const {
    return QStringLiteral("Account");
}
QString AppLocalizationsEn::signOut() const {
    return QStringLiteral("Sign out");
}
QString AppLocalizationsEn::signOutOthers() const {
    return QStringLiteral("Sign out other devices");
}
QString AppLocalizationsEn::signOutOthersTitle() const {
    return QStringLiteral("Sign out every other device?");
}
QString AppLocalizationsEn::signOutOthersMessage() const {
    return QStringLiteral("Every other till, computer or phone signed in with this account will have to sign in again. "
                          "This one stays signed in.");
}
QString AppLocalizationsEn::signOutOthersConfirm() const {
    return QStringLiteral("Sign them out");
}
QString AppLocalizationsEn::signOutOthersDone(qint64 sessions) const {
    if (sessions == 0)
        return QStringLiteral("No other device was signed in.");
    if (sessions == 1)
        return QStringLiteral("1 other session was ended.");
    return QStringLiteral("%1 other sessions were ended.").arg(sessions);
}
QString AppLocalizationsEn::signOutOthersFailed() const {
    return QStringLiteral("The other devices could not be signed out. Check the connection and try again.");
}
QString AppLocalizationsEn::workshopSelectTitle() const {
    return QStringLiteral("Select workshop");
}
QString AppLocalizationsEn::workshopCreateTitle() const {
    return QStringLiteral("Create workshop");
}
QString AppLocalizationsEn::workshopsEmptyTitle() const {
    return QStringLiteral("No workshops");
}
QString AppLocalizationsEn::workshopsEmptyDescription() const {
    return QStringLiteral("Create your first workshop to get started.");
}
QString AppLocalizationsEn::workshopCreated() const {
    return QStringLiteral("Workshop created");
}
QString AppLocalizationsEn::workshopNameLabel() const {
    return QStringLiteral("Name");
}
QString AppLocalizationsEn::workshopCurrencyLabel() const {
    return QStringLiteral("Currency");
}
QString AppLocalizationsEn::workshopVatLabel() const {
    return QStringLiteral("VAT (%)");
}
QString AppLocalizationsEn::invalidNumber() const {
    return QStringLiteral("Please enter a valid number");
}
QString AppLocalizationsEn::noEntityFound(const QString& entity) const {
    return QStringLiteral("No ") + entity + QStringLiteral(" found");
}
QString AppLocalizationsEn::workshopSelected(const QString& name) const {
    return QStringLiteral("Workshop \"") + name + QStringLiteral("\" selected");
}

// UI framework
QString AppLocalizationsEn::commonCancel() const {
    return QStringLiteral("Cancel");
}
QString AppLocalizationsEn::pdfPreviewName() const {
    return QStringLiteral("PDF preview");
}
QString AppLocalizationsEn::pdfPreviewPage(int page, int count) const {
    return QStringLiteral("Page %1 of %2").arg(page).arg(count);
}
QString AppLocalizationsEn::workshopPillSelected(const QString& name) const {
    return QStringLiteral("Workshop: %1. Change workshop").arg(name);
}
QString AppLocalizationsEn::workshopPillNone() const {
    return QStringLiteral("No workshop selected. Choose a workshop");
}

// Operations kept on this till until the server has them
QString AppLocalizationsEn::journalWaitingCount(qint64 count) const {
    if (count == 1)
        return QStringLiteral("1 pending operation");
    return QStringLiteral("%1 pending operations").arg(count);
}
QString AppLocalizationsEn::journalListTitle() const {
    return QStringLiteral("Pending operations");
}
QString AppLocalizationsEn::journalListIntro() const {
    return QStringLiteral("What was decided on this till and the server does not have yet. It is sent by itself, "
                          "in the order it was made.");
}
QString AppLocalizationsEn::journalListEmpty() const {
    return QStringLiteral("No operations are waiting on this till.");
}
QString AppLocalizationsEn::journalMadeAt(const QString& when) const {
    return QStringLiteral("Made on %1").arg(when);
}
QString AppLocalizationsEn::journalQueued() const {
    return QStringLiteral("Queued to be sent");
}
QString AppLocalizationsEn::journalWaitingConnection(const QString& reason) const {
    if (reason.isEmpty())
        return QStringLiteral("Waiting for the connection to come back");
    return QStringLiteral("Waiting for the connection to come back (%1)").arg(reason);
}
QString AppLocalizationsEn::journalWaitingSignIn() const {
    return QStringLiteral("Waiting for you to sign in again");
}
QString AppLocalizationsEn::journalNextAttempt(const QString& time) const {
    return QStringLiteral("Next attempt at %1").arg(time);
}
QString AppLocalizationsEn::journalRefused(const QString& reason) const {
    if (reason.isEmpty())
        return QStringLiteral("Refused by the server");
    return QStringLiteral("Refused by the server: %1").arg(reason);
}
QString AppLocalizationsEn::journalRefusedWith(const QString& summary) const {
    return QStringLiteral("Refused because this was not stored: %1").arg(summary);
}
QString AppLocalizationsEn::journalRetryNow() const {
    return QStringLiteral("Retry now");
}
QString AppLocalizationsEn::journalDiscard() const {
    return QStringLiteral("Discard");
}
QString AppLocalizationsEn::journalDiscardTitle() const {
    return QStringLiteral("Discard this operation?");
}
QString AppLocalizationsEn::journalDiscardMessage(const QString& summary) const {
    return QStringLiteral("The server refused “%1”. Once discarded it is not stored; you can make it again, "
                          "corrected.")
        .arg(summary);
}
QString AppLocalizationsEn::journalKept() const {
    return QStringLiteral("Kept on this till: it will be sent when the connection is back.");
}
QString AppLocalizationsEn::journalNotWritten() const {
    return QStringLiteral("Could not be kept on this till, and nothing was sent. Please try again.");
}
QString AppLocalizationsEn::journalSummaryNewItems(qint64 items) const {
    if (items == 1)
        return QStringLiteral("1 new item");
    return QStringLiteral("%1 new items").arg(items);
}
QString AppLocalizationsEn::journalSummaryStockIn(qint64 items) const {
    if (items == 1)
        return QStringLiteral("Stock booked in for 1 item");
    return QStringLiteral("Stock booked in for %1 items").arg(items);
}
QString AppLocalizationsEn::journalSummaryCount(qint64 items) const {
    if (items == 1)
        return QStringLiteral("Stock count of 1 item");
    return QStringLiteral("Stock count of %1 items").arg(items);
}
QString AppLocalizationsEn::journalSummaryClients(qint64 clients) const {
    if (clients == 1)
        return QStringLiteral("1 new client");
    return QStringLiteral("%1 new clients").arg(clients);
}
QString AppLocalizationsEn::journalCloseTitle() const {
    return QStringLiteral("Close with operations waiting?");
}
QString AppLocalizationsEn::journalCloseMessage(qint64 count) const {
    if (count == 1)
        return QStringLiteral("1 operation has not been sent. It is kept on this till and will be sent the next time "
                              "the application starts.");
    return QStringLiteral("%1 operations have not been sent. They are kept on this till and will be sent the next "
                          "time the application starts.")
        .arg(count);
}
QString AppLocalizationsEn::journalCloseConfirm() const {
    return QStringLiteral("Close");
}
QString AppLocalizationsEn::journalSignOutTitle() const {
    return QStringLiteral("Sign out with operations waiting?");
}
QString AppLocalizationsEn::journalSignOutMessage(qint64 count) const {
    if (count == 1)
        return QStringLiteral("1 operation has not been sent. It is kept on this till and will be sent when you sign "
                              "in with this account again.");
    return QStringLiteral("%1 operations have not been sent. They are kept on this till and will be sent when you "
                          "sign in with this account again.")
        .arg(count);
}

// Inventory section
QString AppLocalizationsEn::inventoryTitle() const {
    return QStringLiteral("Inventory");
}
QString AppLocalizationsEn::inventoryCreateTitle() const {
    return QStringLiteral("Create inventory");
}
QString AppLocalizationsEn::inventoryCreated() const {
    return QStringLiteral("Inventory created");
}
QString AppLocalizationsEn::inventoryNameLabel() const {
    return QStringLiteral("Name");
}
QString AppLocalizationsEn::inventoryEmptyTitle() const {
    return QStringLiteral("No inventories");
}
QString AppLocalizationsEn::inventoryEmptyDescription() const {
    return QStringLiteral("Create your first inventory to get started.");
}
QString AppLocalizationsEn::inventorySelectorLabel() const {
    return QStringLiteral("Current inventory");
}
QString AppLocalizationsEn::inventoryAddAction() const {
    return QStringLiteral("Add ");
}
QString AppLocalizationsEn::inventoryManageAction() const {
    return QStringLiteral("Manage ");
}
QString AppLocalizationsEn::inventoryReviewAction() const {
    return QStringLiteral("Review Inventory");
}
QString AppLocalizationsEn::inventoryWorkshopEntity() const {
    return QStringLiteral("workshop");
}
QString AppLocalizationsEn::itemDetailsSection() const {
    return QStringLiteral("Item details");
}
QString AppLocalizationsEn::itemNameLabel() const {
    return QStringLiteral("Name");
}
QString AppLocalizationsEn::itemUpcLabel() const {
    return QStringLiteral("UPC");
}
QString AppLocalizationsEn::itemBuyPriceLabel() const {
    return QStringLiteral("Buy Price");
}
QString AppLocalizationsEn::itemSellPriceLabel() const {
    return QStringLiteral("Sell Price");
}
QString AppLocalizationsEn::itemQuantityLabel() const {
    return QStringLiteral("Quantity");
}
QString AppLocalizationsEn::itemCardDecrease() const {
    return QStringLiteral("One less");
}
QString AppLocalizationsEn::itemCardIncrease() const {
    return QStringLiteral("One more");
}
QString AppLocalizationsEn::itemCardRemove() const {
    return QStringLiteral("Remove");
}
QString AppLocalizationsEn::itemCardDescription(const QString& upc, qint64 quantity) const {
    return QStringLiteral("UPC %1, quantity %2. Press to edit.").arg(upc).arg(quantity);
}
QString AppLocalizationsEn::itemCardQuantityName(qint64 quantity) const {
    return QStringLiteral("Quantity: %1").arg(quantity);
}
QString AppLocalizationsEn::batchLeaveTitle() const {
    return QStringLiteral("Discard what was scanned?");
}
QString AppLocalizationsEn::batchLeaveMessage(qint64 entries) const {
    if (entries == 1)
        return QStringLiteral("1 item is not confirmed yet. Leaving now discards it.");
    return QStringLiteral("%1 items are not confirmed yet. Leaving now discards them.").arg(entries);
}
QString AppLocalizationsEn::batchLeaveDiscard() const {
    return QStringLiteral("Discard and leave");
}
QString AppLocalizationsEn::batchLeaveStay() const {
    return QStringLiteral("Stay here");
}
QString AppLocalizationsEn::clientsLeaveTitle() const {
    return QStringLiteral("Discard the clients not sent?");
}
QString AppLocalizationsEn::clientsLeaveMessage(qint64 clients) const {
    if (clients == 1)
        return QStringLiteral("1 client has not been sent yet. Leaving now discards it.");
    return QStringLiteral("%1 clients have not been sent yet. Leaving now discards them.").arg(clients);
}
QString AppLocalizationsEn::bookingPartlyStored(qint64 left) const {
    if (left == 1)
        return QStringLiteral("1 item was not stored; press Confirm to try again.");
    return QStringLiteral("%1 items were not stored; press Confirm to try again.").arg(left);
}
QString AppLocalizationsEn::reviewConfirmLabel() const {
    return QStringLiteral("Review & Compare");
}
QString AppLocalizationsEn::reviewNothingSelected() const {
    return QStringLiteral("No items selected");
}
QString AppLocalizationsEn::differencesTitle() const {
    return QStringLiteral("Inventory Differences");
}
QString AppLocalizationsEn::differencesIntro() const {
    return QStringLiteral("The following differences were found between the database and your review:");
}
QString AppLocalizationsEn::differencesIncomplete() const {
    return QStringLiteral("Not every stored item could be loaded; the review cannot be compared without them.");
}
QString AppLocalizationsEn::differencesConfirmUpdate() const {
    return QStringLiteral("Confirm & Update Inventory");
}
QString AppLocalizationsEn::differencesNoneTitle() const {
    return QStringLiteral("No differences found");
}
QString AppLocalizationsEn::differenceNewItem() const {
    return QStringLiteral("New item");
}
QString AppLocalizationsEn::differenceMissing() const {
    return QStringLiteral("Missing from review");
}
QString AppLocalizationsEn::differenceQuantity() const {
    return QStringLiteral("Quantity difference");
}
QString AppLocalizationsEn::differenceUpcPrefix() const {
    return QStringLiteral("UPC: ");
}
QString AppLocalizationsEn::differenceDatabase() const {
    return QStringLiteral("Database");
}
QString AppLocalizationsEn::differenceReview() const {
    return QStringLiteral("Review");
}
QString AppLocalizationsEn::inventoryUpdated() const {
    return QStringLiteral("Inventory updated successfully");
}

// Clients section
QString AppLocalizationsEn::clientContactSection() const {
    return QStringLiteral("Contact");
}
QString AppLocalizationsEn::clientAddressSection() const {
    return QStringLiteral("Address");
}
QString AppLocalizationsEn::clientBillingSection() const {
    return QStringLiteral("Billing");
}
QString AppLocalizationsEn::clientNameLabel() const {
    return QStringLiteral("Name");
}
QString AppLocalizationsEn::clientTinLabel() const {
    return QStringLiteral("Tax ID (TIN)");
}
QString AppLocalizationsEn::clientPhoneLabel() const {
    return QStringLiteral("Phone");
}
QString AppLocalizationsEn::clientEmailLabel() const {
    return QStringLiteral("Email");
}
QString AppLocalizationsEn::clientStreetLine1Label() const {
    return QStringLiteral("Address line 1");
}
QString AppLocalizationsEn::clientStreetLine2Label() const {
    return QStringLiteral("Address line 2");
}
QString AppLocalizationsEn::clientPostalCodeLabel() const {
    return QStringLiteral("Postal code");
}
QString AppLocalizationsEn::clientStateLabel() const {
    return QStringLiteral("State / Region");
}
QString AppLocalizationsEn::clientCityLabel() const {
    return QStringLiteral("City");
}
QString AppLocalizationsEn::clientPaymentMethodLabel() const {
    return QStringLiteral("Payment Method");
}
QString AppLocalizationsEn::clientBinLabel() const {
    return QStringLiteral("BIN");
}
QString AppLocalizationsEn::clientEmailInvalid() const {
    return QStringLiteral("Please enter a valid email address");
}
QString AppLocalizationsEn::clientsAddAction(const QString& entity) const {
    return QStringLiteral("Add ") + entity;
}
QString AppLocalizationsEn::clientsViewAction(const QString& entity) const {
    return QStringLiteral("View ") + entity;
}
QString AppLocalizationsEn::clientOpen(const QString& name) const {
    return QStringLiteral("Open ") + name;
}
QString AppLocalizationsEn::clientRemove(const QString& name) const {
    return QStringLiteral("Remove ") + name;
}
QString AppLocalizationsEn::clientsSending() const {
    return QStringLiteral("Sending clients…");
}

// Sales section
QString AppLocalizationsEn::salesViewAction() const {
    return QStringLiteral("View sales");
}
QString AppLocalizationsEn::salesFilterInvoices() const {
    return QStringLiteral("Invoices");
}
QString AppLocalizationsEn::salesFilterDeliveryNotes() const {
    return QStringLiteral("Delivery notes");
}
QString AppLocalizationsEn::salesSearchHint() const {
    return QStringLiteral("Client Name / Total Amount / Date");
}
QString AppLocalizationsEn::salesColumnDate() const {
    return QStringLiteral("Date");
}
QString AppLocalizationsEn::salesColumnClient() const {
    return QStringLiteral("Client Name");
}
QString AppLocalizationsEn::salesColumnTotal() const {
    return QStringLiteral("Total Amount");
}
QString AppLocalizationsEn::salesColumnType() const {
    return QStringLiteral("Type");
}
QString AppLocalizationsEn::salesNoClient() const {
    return QStringLiteral("No Client");
}
QString AppLocalizationsEn::salesBadgeInvoice() const {
    return QStringLiteral("Invoice");
}
QString AppLocalizationsEn::salesBadgeDeliveryNote() const {
    return QStringLiteral("Delivery note");
}
QString AppLocalizationsEn::saleDetailsTitle() const {
    return QStringLiteral("Sale details");
}
QString AppLocalizationsEn::saleInvoiceStatusCaption() const {
    return QStringLiteral("Invoice Status");
}
QString AppLocalizationsEn::saleInvoiceViewPdf() const {
    return QStringLiteral("View invoice PDF");
}
QString AppLocalizationsEn::saleInvoiceRevert() const {
    return QStringLiteral("Un-invoice");
}
QString AppLocalizationsEn::saleInvoiceEditNotes() const {
    return QStringLiteral("Edit notes");
}
QString AppLocalizationsEn::saleInvoiceAgain() const {
    return QStringLiteral("Invoice Again");
}
QString AppLocalizationsEn::saleInvoiceGenerate() const {
    return QStringLiteral("Generate Invoice");
}
QString AppLocalizationsEn::saleInvoiceGeneratePreliminary() const {
    return QStringLiteral("Generate Preliminary Invoice");
}
QString AppLocalizationsEn::saleInvoiceGenerateQuestion() const {
    return QStringLiteral("Are you sure you want to generate an invoice? This will subtract stock.");
}
QString AppLocalizationsEn::saleInvoiceGeneratePreliminaryQuestion() const {
    return QStringLiteral("Generate a preliminary invoice (albarán)? You can change quantities later.");
}
QString AppLocalizationsEn::saleInvoiceRevertQuestion() const {
    return QStringLiteral("Are you sure you want to un-invoice? This will restore stock.");
}
QString AppLocalizationsEn::saleInvoiceAgainQuestion() const {
    return QStringLiteral("Are you sure you want to invoice again? This will regenerate the PDF and subtract stock.");
}
QString AppLocalizationsEn::saleInvoiceGenerated() const {
    return QStringLiteral("Invoice generated successfully");
}
QString AppLocalizationsEn::saleInvoicePreliminaryGenerated() const {
    return QStringLiteral("Preliminary invoice generated successfully");
}
QString AppLocalizationsEn::saleInvoiceReverted() const {
    return QStringLiteral("Invoice reverted to preliminary successfully");
}
QString AppLocalizationsEn::saleInvoiceRegenerated() const {
    return QStringLiteral("Invoice regenerated successfully");
}
QString AppLocalizationsEn::saleNotesHint() const {
    return QStringLiteral("Optional notes shown on the invoice");
}
QString AppLocalizationsEn::saleNotesUpdated() const {
    return QStringLiteral("Notes updated successfully");
}
QString AppLocalizationsEn::saleInfoDate() const {
    return QStringLiteral("Date");
}
QString AppLocalizationsEn::saleInfoNotes() const {
    return QStringLiteral("Notes");
}
QString AppLocalizationsEn::saleInfoClient() const {
    return QStringLiteral("Client Name");
}
QString AppLocalizationsEn::saleInfoTotal() const {
    return QStringLiteral("Total Amount");
}
QString AppLocalizationsEn::saleInfoPaymentMethod() const {
    return QStringLiteral("Payment Method");
}
QString AppLocalizationsEn::saleInfoStatus() const {
    return QStringLiteral("Status");
}
QString AppLocalizationsEn::saleNotAvailable() const {
    return QStringLiteral("N/A");
}
QString AppLocalizationsEn::saleItemsHeading() const {
    return QStringLiteral("Items");
}
QString AppLocalizationsEn::saleItemUpc() const {
    return QStringLiteral("UPC");
}
QString AppLocalizationsEn::saleItemQuantity() const {
    return QStringLiteral("Qty");
}
QString AppLocalizationsEn::saleItemPrice() const {
    return QStringLiteral("Price");
}
QString AppLocalizationsEn::saleItemSubtotal() const {
    return QStringLiteral("Subtotal");
}
QString AppLocalizationsEn::saleTotal() const {
    return QStringLiteral("Total");
}
QString AppLocalizationsEn::saleStatusPending() const {
    return QStringLiteral("Pending");
}
QString AppLocalizationsEn::saleStatusConfirmed() const {
    return QStringLiteral("Confirmed");
}
QString AppLocalizationsEn::saleStatusPaid() const {
    return QStringLiteral("Paid");
}
QString AppLocalizationsEn::saleStatusFulfilled() const {
    return QStringLiteral("Fulfilled");
}
QString AppLocalizationsEn::saleStatusCancelled() const {
    return QStringLiteral("Cancelled");
}
QString AppLocalizationsEn::saleStatusRefunded() const {
    return QStringLiteral("Refunded");
}
QString AppLocalizationsEn::invoicePdfTitle() const {
    return QStringLiteral("Invoice PDF");
}
QString AppLocalizationsEn::invoicePdfErrorTitle() const {
    return QStringLiteral("Invoice Generation Failed");
}
QString AppLocalizationsEn::invoicePdfDisplayError() const {
    return QStringLiteral("Error displaying PDF: ");
}
QString AppLocalizationsEn::invoicePdfPrint() const {
    return QStringLiteral("Print");
}
QString AppLocalizationsEn::invoicePdfShare() const {
    return QStringLiteral("Save a copy");
}
QString AppLocalizationsEn::invoicePdfPreview() const {
    return QStringLiteral("PDF preview");
}

// Selling section
QString AppLocalizationsEn::sellingSpotClient() const {
    return QStringLiteral("Spot client");
}
QString AppLocalizationsEn::sellingSelectEntity(const QString& entity) const {
    return QStringLiteral("Select ") + entity;
}
QString AppLocalizationsEn::sellingEntityClient() const {
    return QStringLiteral("client");
}
QString AppLocalizationsEn::sellingEntityWorkshop() const {
    return QStringLiteral("workshop");
}
QString AppLocalizationsEn::sellingNoEntitySelected(const QString& entity) const {
    return QStringLiteral("No ") + entity + QStringLiteral(" selected");
}
QString AppLocalizationsEn::sellingStartPrompt() const {
    return QStringLiteral("Select a client to start");
}
QString AppLocalizationsEn::sellingOr() const {
    return QStringLiteral("or");
}
QString AppLocalizationsEn::sellingTodaySales() const {
    return QStringLiteral("Today's Sales");
}
QString AppLocalizationsEn::sellingTransactions() const {
    return QStringLiteral("Transactions");
}
QString AppLocalizationsEn::sellingLowStock() const {
    return QStringLiteral("Low Stock");
}
QString AppLocalizationsEn::sellingColumnName() const {
    return QStringLiteral("Name");
}
QString AppLocalizationsEn::sellingColumnEmail() const {
    return QStringLiteral("Email");
}
QString AppLocalizationsEn::sellingColumnPhone() const {
    return QStringLiteral("Phone");
}
QString AppLocalizationsEn::sellingColumnUpc() const {
    return QStringLiteral("UPC");
}
QString AppLocalizationsEn::sellingColumnQuantity() const {
    return QStringLiteral("Quantity");
}
QString AppLocalizationsEn::sellingColumnSellPrice() const {
    return QStringLiteral("Sell Price");
}
QString AppLocalizationsEn::sellingHintSeparator() const {
    return QStringLiteral(" / ");
}
QString AppLocalizationsEn::sellingChangeClient() const {
    return QStringLiteral("Change client");
}
QString AppLocalizationsEn::sellingAlreadySelected(const QString& name) const {
    return name + QStringLiteral(" is already in your selection");
}
QString AppLocalizationsEn::sellingCatalog() const {
    return QStringLiteral("Catalog");
}
QString AppLocalizationsEn::sellingItems() const {
    return QStringLiteral("Items");
}
QString AppLocalizationsEn::sellingSelected() const {
    return QStringLiteral("Selected");
}
QString AppLocalizationsEn::sellingSelectedCount(qsizetype count) const {
    return QStringLiteral("Selected (") + QString::number(count) + u')';
}
QString AppLocalizationsEn::sellingClear() const {
    return QStringLiteral("Clear");
}
QString AppLocalizationsEn::sellingNoItemsSelected() const {
    return QStringLiteral("No items selected");
}
QString AppLocalizationsEn::sellingProduct() const {
    return QStringLiteral("Product");
}
QString AppLocalizationsEn::sellingQty() const {
    return QStringLiteral("Qty");
}
QString AppLocalizationsEn::sellingPrice() const {
    return QStringLiteral("Price");
}
QString AppLocalizationsEn::sellingSubtotal() const {
    return QStringLiteral("Subtotal");
}
QString AppLocalizationsEn::sellingUpcLine(const QString& upc) const {
    return QStringLiteral("UPC: ") + upc;
}
QString AppLocalizationsEn::sellingRemove() const {
    return QStringLiteral("Remove");
}
QString AppLocalizationsEn::sellingDecrease(const QString& name) const {
    return QStringLiteral("One less ") + name;
}
QString AppLocalizationsEn::sellingIncrease(const QString& name) const {
    return QStringLiteral("One more ") + name;
}
QString AppLocalizationsEn::sellingQuantityOf(const QString& name) const {
    return QStringLiteral("Quantity of ") + name;
}
QString AppLocalizationsEn::sellingTotal() const {
    return QStringLiteral("Total");
}
QString AppLocalizationsEn::sellingProceed() const {
    return QStringLiteral("Proceed to Sale");
}
QString AppLocalizationsEn::sellingUnknownCode(const QString& code) const {
    return QStringLiteral("No item of this workshop has the code ") + code;
}
QString AppLocalizationsEn::codeLookupFailed(const QString& code) const {
    return QStringLiteral("No connection: the code %1 could not be looked up. It will be looked up again with the next "
                          "read or action.")
        .arg(code);
}
QString AppLocalizationsEn::sellingStockLimit(const QString& name, qint64 stock) const {
    return QStringLiteral("No more stock of ") + name + QStringLiteral(" (") + QString::number(stock) +
           QStringLiteral(" in stock)");
}
QString AppLocalizationsEn::sellingOutOfStock(const QString& name) const {
    return QStringLiteral("Out of stock: \"") + name + QStringLiteral("\" was not added to the sale.");
}
QString AppLocalizationsEn::inventoryAddTitle(const QString& inventory) const {
    return QStringLiteral("Items arriving: ") + inventory;
}
QString AppLocalizationsEn::inventoryCountTitle(const QString& inventory) const {
    return QStringLiteral("Stock count: ") + inventory;
}
QString AppLocalizationsEn::inventoryAddHint() const {
    return QStringLiteral("Scan the items that arrive. They are added to the stock.");
}
QString AppLocalizationsEn::inventoryCountHint() const {
    return QStringLiteral("Scan what is on the shelf. You will then see how it differs from the records.");
}
QString AppLocalizationsEn::sellingLineAdded(const QString& name, const QString& total) const {
    return name + QStringLiteral(" added. Total: ") + total;
}
QString AppLocalizationsEn::sellingLineQuantity(const QString& name, qint64 quantity, const QString& total) const {
    const QString units = quantity == 1 ? QStringLiteral(" unit. Total: ") : QStringLiteral(" units. Total: ");
    return name + QStringLiteral(": ") + QString::number(quantity) + units + total;
}
QString AppLocalizationsEn::sellingLineRemoved(const QString& name, const QString& total) const {
    return name + QStringLiteral(" removed. Total: ") + total;
}
QString AppLocalizationsEn::sellingSelectionCleared() const {
    return QStringLiteral("Selection cleared");
}
QString AppLocalizationsEn::sellingPaymentSummary() const {
    return QStringLiteral("Payment Summary");
}
QString AppLocalizationsEn::sellingSaveAsSlip() const {
    return QStringLiteral("Save as Slip");
}
QString AppLocalizationsEn::sellingUserNotFound() const {
    return QStringLiteral("User not found");
}
QString AppLocalizationsEn::sellingPaymentFailed() const {
    return QStringLiteral("Payment failed.");
}
QString AppLocalizationsEn::sellingSaleSummary() const {
    return QStringLiteral("Sale Summary");
}
QString AppLocalizationsEn::sellingClientCaption() const {
    return QStringLiteral("client");
}
QString AppLocalizationsEn::sellingNotes() const {
    return QStringLiteral("Notes");
}
QString AppLocalizationsEn::sellingNotesHint() const {
    return QStringLiteral("Optional notes shown on the invoice");
}
QString AppLocalizationsEn::sellingConfirmPayment() const {
    return QStringLiteral("Confirm payment");
}
QString AppLocalizationsEn::sellingPaymentMethod() const {
    return QStringLiteral("Payment Method");
}
QString AppLocalizationsEn::sellingSaleComplete() const {
    return QStringLiteral("Sale Complete");
}
QString AppLocalizationsEn::sellingSaleCompleted() const {
    return QStringLiteral("Sale Completed");
}
QString AppLocalizationsEn::sellingSavedAsSlip() const {
    return QStringLiteral("Saved as Pending Slip");
}
QString AppLocalizationsEn::sellingSaleId() const {
    return QStringLiteral("Sale ID");
}
QString AppLocalizationsEn::sellingViewInvoice() const {
    return QStringLiteral("View Invoice");
}
QString AppLocalizationsEn::sellingNewSale() const {
    return QStringLiteral("New Sale");
}
QString AppLocalizationsEn::sellingInvoice() const {
    return QStringLiteral("Invoice");
}
QString AppLocalizationsEn::sellingWithShortcut(const QString& action, const QString& keys) const {
    return action + QStringLiteral(" (") + keys + u')';
}
QString AppLocalizationsEn::codeCheckDigitWrong(const QString& code) const {
    return QStringLiteral("The code %1 is not valid: its check digit does not match.").arg(code);
}
QString AppLocalizationsEn::codeIssuesTitle() const {
    return QStringLiteral("Barcodes to check");
}
QString AppLocalizationsEn::codeIssueSameCode(const QString& item, const QString& code, const QString& kept,
                                              const QString& keptCode) const {
    return QStringLiteral("“%1” (%2) has the same barcode as “%3” (%4); reading it finds “%3”.")
        .arg(item, code, kept, keptCode);
}
QString AppLocalizationsEn::codeIssueCheckDigit(const QString& item, const QString& code) const {
    return QStringLiteral("“%1”: the check digit of the code %2 does not match; reading it does not find the item.")
        .arg(item, code);
}
QString AppLocalizationsEn::sellingSearchShortcut() const {
    return QStringLiteral("Search the catalog");
}
QString AppLocalizationsEn::sellingScanHint() const {
    return QStringLiteral("Scan a barcode at any time to add its item");
}
QString AppLocalizationsEn::journalSaleSummary(const QString& client, const QString& total) const {
    return QStringLiteral("Sale to %1 for %2").arg(client, total);
}
QString AppLocalizationsEn::sellingNotKept() const {
    return QStringLiteral("The sale could not be saved on this till. Please try again.");
}
QString AppLocalizationsEn::sellingKeptOnTill() const {
    return QStringLiteral("Sale saved on this till");
}
QString AppLocalizationsEn::sellingKeptOnTillDetail(qsizetype waiting) const {
    return waiting == 1 ? QStringLiteral("No connection to the server: it will be sent when the connection is back (1 "
                                         "sale waiting). The invoice number is given then.")
                        : QStringLiteral("No connection to the server: it will be sent when the connection is back (%1 "
                                         "sales waiting). The invoice number is given then.")
                              .arg(waiting);
}
QString AppLocalizationsEn::sellingStillSending() const {
    return QStringLiteral("The sale is being sent; one moment, please.");
}
QString AppLocalizationsEn::inventoryStockToReview(qint64 quantity) const {
    return QStringLiteral("%1 · to review").arg(quantity);
}
QString AppLocalizationsEn::saleInfoReview() const {
    return QStringLiteral("Review");
}
QString AppLocalizationsEn::saleRecordedOffline() const {
    return QStringLiteral("Sold offline below the stock: check the inventory");
}
QString AppLocalizationsEn::sellingCatalogueKept() const {
    return QStringLiteral("No connection to the server: showing the catalogue saved on this till.");
}
QString AppLocalizationsEn::sellingClientNotSent() const {
    return QStringLiteral("Not sent yet");
}

// Sale documents
QString AppLocalizationsEn::salesBadgeSimplifiedInvoice() const {
    return QStringLiteral("Simplified invoice");
}
QString AppLocalizationsEn::salesBadgeCancelled() const {
    return QStringLiteral("Cancelled");
}
QString AppLocalizationsEn::salesFilterCancelled() const {
    return QStringLiteral("Cancelled");
}
QString AppLocalizationsEn::saleInvoiceNumberCaption() const {
    return QStringLiteral("Number");
}
QString AppLocalizationsEn::saleInvoiceKindCaption() const {
    return QStringLiteral("Invoice kind");
}
QString AppLocalizationsEn::saleInvoiceRecordCaption() const {
    return QStringLiteral("Billing record");
}
QString AppLocalizationsEn::saleRecordIssued() const {
    return QStringLiteral("Issued");
}
QString AppLocalizationsEn::saleRecordCancelled() const {
    return QStringLiteral("Cancelled");
}
QString AppLocalizationsEn::saleItemCatalogPrice(const QString& price) const {
    return QStringLiteral("Catalogue price: %1").arg(price);
}

// The workshop's tax details and what invoicing needs of them.
QString AppLocalizationsEn::sellerTitle() const {
    return QStringLiteral("Tax details");
}
QString AppLocalizationsEn::sellerIdentitySection() const {
    return QStringLiteral("Legal identity");
}
QString AppLocalizationsEn::sellerOptionalSection() const {
    return QStringLiteral("Tax details (optional: needed to invoice)");
}
QString AppLocalizationsEn::sellerAddressSection() const {
    return QStringLiteral("Registered address");
}
QString AppLocalizationsEn::sellerContactSection() const {
    return QStringLiteral("Contact (optional)");
}
QString AppLocalizationsEn::sellerInvoicingSection() const {
    return QStringLiteral("Invoicing");
}
QString AppLocalizationsEn::sellerLegalName() const {
    return QStringLiteral("Legal name");
}
QString AppLocalizationsEn::sellerTaxId() const {
    return QStringLiteral("Tax id (NIF)");
}
QString AppLocalizationsEn::sellerStreet() const {
    return QStringLiteral("Street address");
}
QString AppLocalizationsEn::sellerPostalCode() const {
    return QStringLiteral("Postal code");
}
QString AppLocalizationsEn::sellerTown() const {
    return QStringLiteral("Town");
}
QString AppLocalizationsEn::sellerProvince() const {
    return QStringLiteral("Province");
}
QString AppLocalizationsEn::sellerPhone() const {
    return QStringLiteral("Phone");
}
QString AppLocalizationsEn::sellerEmail() const {
    return QStringLiteral("E-mail");
}
QString AppLocalizationsEn::sellerLimitLabel() const {
    return QStringLiteral("Simplified invoice limit");
}
QString AppLocalizationsEn::sellerLimitGeneral() const {
    return QStringLiteral("€400 (general)");
}
QString AppLocalizationsEn::sellerLimitRetail() const {
    return QStringLiteral("€3,000 (retail and the activities of art. 4.1)");
}
QString AppLocalizationsEn::sellerSave() const {
    return QStringLiteral("Save tax details");
}
QString AppLocalizationsEn::sellerSaved() const {
    return QStringLiteral("Tax details saved");
}
QString AppLocalizationsEn::sellerFieldRequired(const QString& label) const {
    return QStringLiteral("%1 is required").arg(label);
}
QString AppLocalizationsEn::sellerTooLong(qsizetype maximum) const {
    return QStringLiteral("At most %1 characters").arg(maximum);
}
QString AppLocalizationsEn::sellerTaxIdNotNif() const {
    return QStringLiteral("Not a NIF: type a DNI (12345678Z), an NIE (X1234567L) or a CIF (B12345674)");
}
QString AppLocalizationsEn::sellerTaxIdWrongLetter() const {
    return QStringLiteral("The letter does not match the number: check the DNI or NIE");
}
QString AppLocalizationsEn::sellerTaxIdWrongControl() const {
    return QStringLiteral("The control character does not match: check the CIF");
}
QString AppLocalizationsEn::sellerPostalCodeInvalid() const {
    return QStringLiteral("A Spanish postal code of five digits (01000 to 52999)");
}
QString AppLocalizationsEn::sellerMissingNotice(const QString& missing) const {
    return QStringLiteral("No invoice can be issued until the workshop's tax details are complete. Missing: %1.")
        .arg(missing);
}
QString AppLocalizationsEn::sellerComplete() const {
    return QStringLiteral("Complete tax details");
}
QString AppLocalizationsEn::sellingOverSimplifiedLimit(const QString& limit) const {
    return QStringLiteral("This sale is above the simplified invoice limit (%1): choose a client with a tax id.")
        .arg(limit);
}
QString AppLocalizationsEn::sellingChooseClient() const {
    return QStringLiteral("Choose client");
}
QString AppLocalizationsEn::sellingSaleRefused() const {
    return QStringLiteral("Sale refused by the server");
}
QString AppLocalizationsEn::sellerUnreachable() const {
    return QStringLiteral(
        "No connection to the server: the tax details were not saved. Save them again once the connection is back.");
}

QString AppLocalizationsEn::receiptTaxId() const {
    return QStringLiteral("Tax ID");
}

QString AppLocalizationsEn::receiptPhone() const {
    return QStringLiteral("Tel.");
}

QString AppLocalizationsEn::receiptInvoice() const {
    return QStringLiteral("Invoice");
}

QString AppLocalizationsEn::receiptSimplifiedInvoice() const {
    return QStringLiteral("Simplified invoice");
}

QString AppLocalizationsEn::receiptNumber() const {
    return QStringLiteral("Number");
}

QString AppLocalizationsEn::receiptDate() const {
    return QStringLiteral("Date");
}

QString AppLocalizationsEn::receiptClient() const {
    return QStringLiteral("Client");
}

QString AppLocalizationsEn::receiptTaxBase(const QString& rate) const {
    return QStringLiteral("Tax base %1%").arg(rate);
}

QString AppLocalizationsEn::receiptVat(const QString& rate) const {
    return QStringLiteral("VAT %1%").arg(rate);
}

QString AppLocalizationsEn::receiptTotal() const {
    return QStringLiteral("Total");
}

QString AppLocalizationsEn::receiptPricesIncludeVat() const {
    return QStringLiteral("Prices include VAT");
}

QString AppLocalizationsEn::receiptPaymentMethod() const {
    return QStringLiteral("Payment method");
}

QString AppLocalizationsEn::receiptTendered() const {
    return QStringLiteral("Tendered");
}

QString AppLocalizationsEn::receiptChange() const {
    return QStringLiteral("Change");
}

QString AppLocalizationsEn::receiptQrTitle() const {
    return QStringLiteral("QR tributario:");
}

QString AppLocalizationsEn::receiptQrLegend() const {
    return QStringLiteral("VERI*FACTU");
}

QString AppLocalizationsEn::printerTestTitle() const {
    return QStringLiteral("Test print");
}

QString AppLocalizationsEn::printerTestPaper(int millimetres, int columns, const QString& table) const {
    return QStringLiteral("%1 mm paper, %2 columns, table %3").arg(millimetres).arg(columns).arg(table);
}

QString AppLocalizationsEn::printerTestCharacters() const {
    return QStringLiteral("Spanish and the euro: año, canción, pingüino, ¿qué?, ¡sí! ÁÉÍÓÚ Ñ Ü €");
}

QString AppLocalizationsEn::printerNotSetUp() const {
    return QStringLiteral("No receipt printer is set up.");
}

QString AppLocalizationsEn::printerAddressInvalid(const QString& address) const {
    return QStringLiteral("The printer address “%1” is not valid.").arg(address);
}

QString AppLocalizationsEn::printerDeviceMissing(const QString& printer) const {
    return QStringLiteral("The printer %1 cannot be found. Check that it is connected and switched on.").arg(printer);
}

QString AppLocalizationsEn::printerDeviceDenied(const QString& printer) const {
    return QStringLiteral("You do not have permission to use the printer %1.").arg(printer);
}

QString AppLocalizationsEn::printerNotADevice(const QString& printer) const {
    return QStringLiteral("%1 is not a printer.").arg(printer);
}

QString AppLocalizationsEn::printerTimedOut(const QString& printer, int seconds) const {
    if (seconds == 1)
        return QStringLiteral("The printer %1 did not answer within 1 second.").arg(printer);
    return QStringLiteral("The printer %1 did not answer within %2 seconds.").arg(printer, QString::number(seconds));
}

QString AppLocalizationsEn::printerRefused(const QString& printer) const {
    return QStringLiteral(
               "The printer %1 refused the connection. Check that it is switched on and that the address is right.")
        .arg(printer);
}

QString AppLocalizationsEn::printerHostNotFound(const QString& printer) const {
    return QStringLiteral("The printer %1 cannot be found on the network.").arg(printer);
}

QString AppLocalizationsEn::printerConnectionLost(const QString& printer) const {
    return QStringLiteral("The connection to the printer %1 was lost.").arg(printer);
}

QString AppLocalizationsEn::printerSendFailed(const QString& printer, const QString& detail) const {
    return QStringLiteral("Could not send the receipt to the printer %1: %2").arg(printer, detail);
}

QString AppLocalizationsEn::printerQueueFailed(const QString& queue, const QString& detail) const {
    return QStringLiteral("The print queue “%1” did not accept the receipt: %2").arg(queue, detail);
}
