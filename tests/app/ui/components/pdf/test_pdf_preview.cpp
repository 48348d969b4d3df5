/*
 * Checks PdfPreview, which wraps a QPdfView, loads PDF bytes, reports whether they parsed, and
 * handles scrolling and zoom from the keyboard. pdfOf writes a real A4 document with the requested
 * number of pages into memory with QPdfWriter, so every load uses genuine PDF data. The first slot
 * checks load results for valid, non-PDF and empty bytes, along with the accessible texts. The
 * second covers page and line scrolling, Home and End, Ctrl+Plus and Ctrl+Minus zoom steps, the
 * minimum zoom limit, and Ctrl+0 returning to fit-to-width.
 */
#include "ui/components/pdf/pdf_preview.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfView>
#include <QPdfWriter>
#include <QScrollBar>
#include <QTest>

namespace {

QByteArray pdfOf(int pages) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
        // A new page starts only between pages, so pdfOf(3) yields exactly three pages.
        if (page > 0)
            writer.newPage();
        painter.drawText(100, 100, QStringLiteral("Page %1").arg(page + 1));
    }
    // Ending the painter finishes the document in the buffer before the bytes are returned.
    painter.end();
    return bytes;
}

} // namespace

class TestPdfPreview final : public QObject {
    Q_OBJECT

private slots:
    void tellsWhetherTheBytesWereAPdf() {
        PdfPreview preview;
        QVERIFY(preview.load(pdfOf(3)));
        QVERIFY(preview.hasDocument());
        QCOMPARE(preview.pageCount(), 3);
        QCOMPARE(preview.view()->pageMode(), QPdfView::PageMode::MultiPage);
        QCOMPARE(preview.view()->accessibleName(), QStringLiteral("Vista previa del PDF"));
        // The description names the current page and the page count.
        QCOMPARE(preview.view()->accessibleDescription(), QStringLiteral("Página 1 de 3"));

        // Bytes that are not a PDF fail to load and also drop the previously loaded document.
        QVERIFY(!preview.load(QByteArrayLiteral("{\"message\":\"not found\"}")));
        QVERIFY(!preview.hasDocument());
        QCOMPARE(preview.pageCount(), 0);
        QVERIFY(!preview.load({}));
        // Loading still works after failed loads.
        QVERIFY(preview.load(pdfOf(1)));
        QCOMPARE(preview.pageCount(), 1);
    }

    void scrollsAndZoomsWithTheKeyboard() {
        PdfPreview preview;
        preview.resize(500, 600);
        QVERIFY(preview.load(pdfOf(3)));
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QScrollBar* bar = preview.view()->verticalScrollBar();
        // At 500 by 600, three A4 pages fitted to the width are taller than the viewport, so the
        // scroll bar has a range.
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), 0);

        QTest::keyClick(preview.view(), Qt::Key_PageDown);
        const int afterPage = bar->value();
        QVERIFY(afterPage > 0);
        QTest::keyClick(preview.view(), Qt::Key_Down);
        QVERIFY(bar->value() > afterPage);
        QTest::keyClick(preview.view(), Qt::Key_End);
        QCOMPARE(bar->value(), bar->maximum());
        QTest::keyClick(preview.view(), Qt::Key_Home);
        QCOMPARE(bar->value(), 0);

        QVERIFY(preview.isFittedToWidth());
        const qreal fitted = preview.zoomFactor();
        QVERIFY(fitted > 0);
        // One Ctrl+Plus leaves fit-to-width and multiplies the fitted zoom by zoomStep; the two
        // Ctrl+Minus presses after it divide twice, ending at fitted / zoomStep.
        QTest::keyClick(preview.view(), Qt::Key_Plus, Qt::ControlModifier);
        QVERIFY(!preview.isFittedToWidth());
        QVERIFY(qFuzzyCompare(preview.zoomFactor(), fitted * PdfPreview::zoomStep));
        QTest::keyClick(preview.view(), Qt::Key_Minus, Qt::ControlModifier);
        QTest::keyClick(preview.view(), Qt::Key_Minus, Qt::ControlModifier);
        QVERIFY(qFuzzyCompare(preview.zoomFactor(), fitted / PdfPreview::zoomStep));
        // Twenty more steps down reach the floor, where the zoom stays exactly at minimumZoom.
        for (int i = 0; i < 20; ++i)
            QTest::keyClick(preview.view(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(preview.zoomFactor(), PdfPreview::minimumZoom);
        QTest::keyClick(preview.view(), Qt::Key_0, Qt::ControlModifier);
        QVERIFY(preview.isFittedToWidth());
    }
};

QTEST_MAIN(TestPdfPreview)
#include "test_pdf_preview.moc"
