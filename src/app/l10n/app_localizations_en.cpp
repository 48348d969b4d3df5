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
    return QStringLiteral("Log Out");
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
QString AppLocalizationsEn::sellingStockLimit(const QString& name, qint64 stock) const {
    return QStringLiteral("No more stock of ") + name + QStringLiteral(" (") + QString::number(stock) +
           QStringLiteral(" in stock)");
}
QString AppLocalizationsEn::sellingLineAdded(const QString& name, const QString& total) const {
    return name + QStringLiteral(" added. Total: ") + total;
}
QString AppLocalizationsEn::sellingLineQuantity(const QString& name, qint64 quantity, const QString& total) const {
    return name + QStringLiteral(": ") + QString::number(quantity) + QStringLiteral(" units. Total: ") + total;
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
QString AppLocalizationsEn::sellingSearchShortcut() const {
    return QStringLiteral("Search the catalog");
}
QString AppLocalizationsEn::sellingScanHint() const {
    return QStringLiteral("Scan a barcode at any time to add its item");
}
