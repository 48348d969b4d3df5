#include "ui/screens/invoices/pdf_document_name.h"

QString pdfDocumentName(const std::optional<QString>& fileName) {
    if (!fileName || fileName->isEmpty())
        return QStringLiteral("document.pdf");
    return *fileName + QStringLiteral(".pdf");
}
