#pragma once
// Prints the pages of a loaded PDF: one printed page per document page, each fitted to the printable area.

class QPdfDocument;
class QPrinter;

// Follows the printer's page range (1-based, as the print dialog sets it; pages past the end are left out) and
// prints the copies itself when the printer cannot. False when nothing could be printed.
bool printPdfPages(QPdfDocument& document, QPrinter& printer);
