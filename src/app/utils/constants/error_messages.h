#pragma once
// The words and phrases failure messages are made of, each in the current language. Actions are lower-case verbs
// and entities lower-case nouns, meant for errorGeneric.

#include <QString>

class ErrorMessages final {
public:
    ErrorMessages() = delete;

    static QString authSessionExpired();
    static QString errorJson();
    static QString pdfLoadingTitle();
    static QString pdfLoadingDescription();
    static QString sellingInvoiceErrorDescription();
    static QString sellingInvoiceSaleIdMissing();

    static QString actionFetch();
    static QString actionCreate();
    static QString actionUpdate();
    static QString actionSignIn();
    static QString actionSignOut();

    static QString entityUser();
    static QString entityWorkshops();
    static QString entityInventories();
    static QString entityItems();
    static QString entityClients();
    static QString entitySale();
    static QString entitySales();
    static QString entityInvoice();

    // "Error al {action} {entity}: {detail}" / "Failed to {action} {entity}: {detail}", arguments inserted as given.
    static QString errorGeneric(const QString& action, const QString& entity, const QString& detail);
};
