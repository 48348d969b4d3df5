#pragma once
// Stands in when the host registered no PDF facility: nothing can be printed or shared.

#include "platform/pdf_platform.h"

class NullPdfPlatform final : public PdfPlatform {
public:
    bool canPrint() const override { return false; }
    bool canShare() const override { return false; }
    QCoro::Task<bool> print(QByteArray pdf, QString jobName) override;
    QCoro::Task<bool> share(QByteArray pdf, QString fileName) override;
};
