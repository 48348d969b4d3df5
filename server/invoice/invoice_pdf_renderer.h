#pragma once
// Renders an invoice or delivery note to an A4 PDF with real, selectable text and embedded fonts. It shares nothing
// between calls, so request threads may render side by side; it needs a QGuiApplication (offscreen is enough).

#include "invoice/invoice_document.h"

#include <QByteArray>

class InvoicePdfRenderer final {
public:
    // Throws std::runtime_error when there is no QGuiApplication to lay text out with.
    static QByteArray render(const InvoiceDocument& document);
};
