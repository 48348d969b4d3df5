#include "invoice/invoice_issue.h"

#include "store/invoice_number.h"

QString InvoiceIssue::numberText() const {
    return InvoiceNumber{series, year, number}.text();
}
