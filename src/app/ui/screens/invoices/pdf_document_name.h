#pragma once
// The name a PDF is printed and saved under: the file name followed by ".pdf", or "document.pdf" without one.

#include <QString>

#include <optional>

QString pdfDocumentName(const std::optional<QString>& fileName);
