// Printing and sharing a PDF: the pages that reach the printer, and the dialogs answered as a user would.

#include "pdf_page_printing.h"
#include "qt_pdf_platform.h"

#include <QApplication>
#include <QBuffer>
#include <QFileDialog>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <qcorotask.h>

namespace {

// Every page is mostly black, so that a page that was printed blank shows.
QByteArray makePdf(int pages) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
        if (page > 0) {
            writer.newPage();
        }
        painter.fillRect(QRect(QPoint(), QSize(writer.width(), writer.height())), Qt::black);
    }
    painter.end();
    return bytes;
}

template <typename Dialog> Dialog* openDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<Dialog*>(widget); dialog && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

} // namespace

class TestQtPdfPlatform final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void printsTheChosenPages_data() {
        QTest::addColumn<int>("fromPage");
        QTest::addColumn<int>("toPage");
        QTest::addColumn<int>("copies");
        QTest::addColumn<int>("printedPages");
        QTest::newRow("all pages") << 0 << 0 << 1 << 3;
        QTest::newRow("range") << 2 << 3 << 1 << 2;
        QTest::newRow("range past the end") << 3 << 9 << 1 << 1;
        QTest::newRow("copies the printer cannot make") << 0 << 0 << 2 << 6;
        QTest::newRow("range beyond the document") << 4 << 5 << 1 << 0;
    }

    void printsTheChosenPages() {
        QFETCH(int, fromPage);
        QFETCH(int, toPage);
        QFETCH(int, copies);
        QFETCH(int, printedPages);
        QByteArray pdf = makePdf(3);
        QBuffer source(&pdf);
        source.open(QIODevice::ReadOnly);
        QPdfDocument document;
        document.load(&source);
        QTemporaryDir folder;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QStringLiteral("printed.pdf")));
        if (fromPage > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(fromPage, toPage);
        }
        printer.setCopyCount(copies);
        QVERIFY(!printer.supportsMultipleCopies());

        QCOMPARE(printPdfPages(document, printer), printedPages > 0);
        if (printedPages == 0) {
            return;
        }
        QPdfDocument printed;
        QCOMPARE(printed.load(printer.outputFileName()), QPdfDocument::Error::None);
        QCOMPARE(printed.pageCount(), printedPages);
        const QImage firstPage = printed.render(0, QSize(60, 85));
        QCOMPARE(qGray(firstPage.pixel(30, 42)), 0);
    }

    void printRefusesWhatIsNotAPdf() {
        QtPdfPlatform platform;
        QCOMPARE(QCoro::waitFor(platform.print(QByteArray("not a pdf"), QStringLiteral("Factura"))), false);
        QCOMPARE(openDialog<QPrintDialog>(), nullptr);
    }

    void printCancelledAtTheDialogPrintsNothing() {
        QtPdfPlatform platform;
        auto printing = platform.print(makePdf(2), QStringLiteral("Factura F-7"));
        QTRY_VERIFY(openDialog<QPrintDialog>() != nullptr);
        QPrintDialog* dialog = openDialog<QPrintDialog>();
        QCOMPARE(dialog->printer()->docName(), QStringLiteral("Factura F-7"));
        QCOMPARE(dialog->maxPage(), 2);
        dialog->reject();
        QCOMPARE(QCoro::waitFor(printing), false);
    }

    void shareSavesACopyWhereTheUserChose() {
        QtPdfPlatform platform;
        QVERIFY(platform.canShare());
        const QByteArray pdf = makePdf(1);
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("chosen.pdf"));

        auto sharing = platform.share(pdf, QStringLiteral("../../factura 7.pdf"));
        QTRY_VERIFY(openDialog<QFileDialog>() != nullptr);
        QFileDialog* dialog = openDialog<QFileDialog>();
        const QString offered = dialog->selectedFiles().value(0);
        QCOMPARE(QFileInfo(offered).fileName(), QStringLiteral("factura 7.pdf"));
        const QString offeredFolder = QFileInfo(offered).absolutePath();
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QVERIFY2(offeredFolder == documents || offeredFolder == QDir::homePath(), qPrintable(offeredFolder));
        dialog->selectFile(target);
        // QFileDialog's own accept() checks the chosen name as the Save button does.
        static_cast<QDialog*>(dialog)->accept();

        QCOMPARE(QCoro::waitFor(sharing), true);
        QFile saved(target);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), pdf);
    }

    void shareCancelledWritesNothing() {
        QtPdfPlatform platform;
        auto sharing = platform.share(makePdf(1), QStringLiteral("factura.pdf"));
        QTRY_VERIFY(openDialog<QFileDialog>() != nullptr);
        const QString offered = openDialog<QFileDialog>()->selectedFiles().value(0);
        openDialog<QFileDialog>()->reject();
        QCOMPARE(QCoro::waitFor(sharing), false);
        QVERIFY(!QFile::exists(offered));
    }
};

QTEST_MAIN(TestQtPdfPlatform)
#include "test_qt_pdf_platform.moc"
