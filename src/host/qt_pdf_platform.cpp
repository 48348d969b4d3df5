#include "qt_pdf_platform.h"

#include "pdf_page_printing.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPdfDocument>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <qcorosignal.h>

namespace {

QCoro::Task<int> finishedResult(QDialog& dialog) {
    auto finished = qCoro(&dialog, &QDialog::finished);
    dialog.open();
    co_return co_await finished;
}

// The documents folder where there is one, else the home folder; never the program's working folder.
QString saveFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

bool saveCopy(const QByteArray& pdf, const QString& path) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size() && file.commit();
}

} // namespace

bool QtPdfPlatform::canPrint() const {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool QtPdfPlatform::canShare() const {
    return true;
}

QCoro::Task<bool> QtPdfPlatform::print(QByteArray pdf, QString jobName) {
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() == 0) {
        co_return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobName);
    // Owned by the window it sits on, which may close while the dialog is open.
    QPointer<QPrintDialog> dialog = new QPrintDialog(&printer, QApplication::activeWindow());
    dialog->setMinMax(1, document.pageCount());
    const int result = co_await finishedResult(*dialog);
    if (dialog) {
        dialog->deleteLater();
    }
    if (result != QDialog::Accepted) {
        co_return false;
    }
    co_return printPdfPages(document, printer);
}

QCoro::Task<bool> QtPdfPlatform::share(QByteArray pdf, QString fileName) {
    QPointer<QFileDialog> dialog = new QFileDialog(QApplication::activeWindow());
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setMimeTypeFilters({QStringLiteral("application/pdf")});
    dialog->setDefaultSuffix(QStringLiteral("pdf"));
    dialog->setDirectory(saveFolder());
    // The name may come from backend data; a folder part in it must not pick where the copy goes.
    dialog->selectFile(QFileInfo(fileName).fileName());
    const int result = co_await finishedResult(*dialog);
    if (!dialog) {
        co_return false;
    }
    const QString path = result == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
    dialog->deleteLater();
    co_return !path.isEmpty() && saveCopy(pdf, path);
}
