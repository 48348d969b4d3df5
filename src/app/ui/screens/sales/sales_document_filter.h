#pragma once
// The chips of the sales list after "Todos" / "All": invoices (full and simplified), albaranes and anuladas, each
// keeping the rows whose document (SaleDocument) it names, so that a chip and the rows' badges never disagree.
// The backend filters by sale status only, which does not say what a sale's invoice is: the chips narrow the
// loaded page, as the text search does.

#include "ui/screens/sales/sale_document.h"

#include <QList>
#include <QString>

enum class SalesDocumentFilter { facturas, albaranes, anuladas };

// In the order the chips show them.
QList<SalesDocumentFilter> salesDocumentFilters();
bool salesDocumentFilterKeeps(SalesDocumentFilter filter, SaleDocument document);
// The chip's label in the current language: the plural of the documents it keeps.
QString salesDocumentFilterLabel(SalesDocumentFilter filter);
