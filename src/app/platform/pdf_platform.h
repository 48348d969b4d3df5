#pragma once
// Printing and sharing of PDF documents, supplied by the host. The preview itself is drawn by the application.

#include <QByteArray>
#include <QString>

#include <qcorotask.h>

class PdfPlatform {
public:
    virtual ~PdfPlatform() = default;
    virtual bool canPrint() const = 0;
    virtual bool canShare() const = 0;
    // Both answer whether the document went out (printed, or saved as a copy); false when the user cancelled.
    virtual QCoro::Task<bool> print(QByteArray pdf, QString jobName) = 0;
    virtual QCoro::Task<bool> share(QByteArray pdf, QString fileName) = 0;
};
