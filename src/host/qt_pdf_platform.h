#pragma once
// Prints a PDF through the system's print dialog and shares it by saving a copy where the user chooses. Both
// dialogs are opened window-modal and awaited, never run in a nested event loop.

#include "platform/pdf_platform.h"

class QtPdfPlatform final : public PdfPlatform {
public:
    // True when the system knows at least one printer.
    bool canPrint() const override;
    bool canShare() const override;
    QCoro::Task<bool> print(QByteArray pdf, QString jobName) override;
    // Only the name part of `fileName` is offered, in the user's documents folder (home when there is none).
    QCoro::Task<bool> share(QByteArray pdf, QString fileName) override;
};
