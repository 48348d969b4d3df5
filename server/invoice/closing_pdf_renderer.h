#pragma once
// Renders a day's closing to an A4 PDF with selectable text, laid out as the invoices are (QTextDocument on a
// QPdfWriter, DejaVu Sans); needs a QGuiApplication (offscreen is enough).

#include "invoice/invoice_document.h"

#include <QByteArray>

struct ClosingRecord;
struct WorkshopRecord;

class ClosingPdfRenderer final {
public:
    // Throws std::runtime_error when there is no QGuiApplication to lay text out with.
    static QByteArray render(const ClosingRecord& closing, const WorkshopRecord& workshop, InvoiceLanguage language);
};
