#include "ui/screens/sales/sales_document_filter.h"

#include "l10n/app_localizations_resolver.h"

QList<SalesDocumentFilter> salesDocumentFilters() {
    return {SalesDocumentFilter::facturas, SalesDocumentFilter::albaranes, SalesDocumentFilter::anuladas};
}

bool salesDocumentFilterKeeps(SalesDocumentFilter filter, SaleDocument document) {
    switch (filter) {
    case SalesDocumentFilter::facturas:
        return document == SaleDocument::factura || document == SaleDocument::facturaSimplificada;
    case SalesDocumentFilter::albaranes:
        return document == SaleDocument::albaran;
    case SalesDocumentFilter::anuladas:
        break;
    }
    return document == SaleDocument::anulada;
}

QString salesDocumentFilterLabel(SalesDocumentFilter filter) {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    switch (filter) {
    case SalesDocumentFilter::facturas:
        return texts.salesFilterInvoices();
    case SalesDocumentFilter::albaranes:
        return texts.salesFilterDeliveryNotes();
    case SalesDocumentFilter::anuladas:
        break;
    }
    return texts.salesFilterCancelled();
}
